/*
 * Cuts a blend to a clip rectangle, moving the source origin with the left and top cuts so that
 * pixels stay matched.
 */
#include "raster/rectblend.h"

#include "raster/blockcopy.h"

#include <algorithm>

void HClipRectBlendBlock(RGBABlock const* source, int sx, int sy, RGBABlock* destination, int x, int y, int w, int h,
                         int cx0, int cy0, int cx1, int cy1)
{
    if (!source || !destination)
        return;
    if (x < cx0) {
        sx += cx0 - x, w -= cx0 - x, x = cx0;
    }
    if (y < cy0) {
        sy += cy0 - y, h -= cy0 - y, y = cy0;
    }
    // cx1 is included: x 3 and cx1 5 leave 3 columns.
    w = std::min(w, cx1 + 1 - x);
    h = std::min(h, cy1 + 1 - y);
    if (w < 1 || h < 1)
        return;
    HClipBlendBlock(source, sx, sy, destination, x, y, w, h);
}

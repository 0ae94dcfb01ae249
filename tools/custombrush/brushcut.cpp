#include "tools/custombrush/brushcut.h"

#include <algorithm>
#include <climits>

#include "raster/maskblock.h"
#include "raster/rgbablock.h"

// Stand-in: until the brush image exists no brush can be made (0).
int Custombrush16CutSelect(ToolContext*, SelectionMask*) { return 0; }
int Custombrush16CopySelect(ToolContext*, SelectionMask*) { return 0; }
int Custombrush16CutFlood(ToolContext*, cPointDevice*) { return 0; }
int Custombrush16CopyFlood(ToolContext*, cPointDevice*) { return 0; }
int Custombrush16CutShape(ToolContext*, FShape*, int) { return 0; }
int Custombrush16CopyShape(ToolContext*, FShape*, int) { return 0; }
int cb_GetAnimFromMask(ToolContext*, cb_ImageAnim*, int, int, int, int, int) { return 0; }

void FeatherMaskIn(MaskBlock* mask, int x, int y, int w, int h)
{
    if (!mask || !mask->samples)
        return;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, int(mask->width)), y1 = std::min(y + h, int(mask->height));
    for (int row = y0; row < y1; ++row) {
        std::uint16_t* m = mask->rows[row];
        for (int col = x0; col < x1; ++col) {
            int v = 2 * int(m[col]) - 65534;
            m[col] = std::uint16_t(std::clamp(v, 0, 65535));
        }
    }
}

void ScanOptimizeCustomBrush(RGBABlock const* block, int* x0, int* y0, int* x1, int* y1)
{
    *x0 = *y0 = *x1 = *y1 = 0;
    if (!block || !block->pixels || block->height < 1 || block->width < 1)
        return;
    int const w = block->width, h = block->height;
    auto rowEmpty = [&](int y) {
        Pixel const* p = block->rows[y];
        return std::all_of(p, p + w, [](Pixel v) { return v == 0; });
    };
    int top = 0;
    while (top < h && rowEmpty(top))
        ++top;
    if (top == h)
        return;
    int bottom = h - 1;
    while (bottom > top && rowEmpty(bottom))
        --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        Pixel const* p = block->rows[y];
        int l = 0;
        while (l < left && p[l] == 0)
            ++l;
        left = std::min(left, l);
        int r = w - 1;
        while (r > right && p[r] == 0)
            --r;
        right = std::max(right, r);
    }
    *x0 = left;
    *y0 = top;
    *x1 = right;
    *y1 = bottom;
}

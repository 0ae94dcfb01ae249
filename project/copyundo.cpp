#include "project/copyundo.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

void CopyUndo(RGBABlock const* src, RGBABlock* dst)
{
    if (!src || !dst || !src->rows || !dst->rows || src == dst)
        return;
    const int w = std::min(src->width, dst->width);
    const int h = std::min(src->height, dst->height);
    for (int y = 0; y < h; ++y)
        std::memcpy(dst->rows[y], src->rows[y], sizeof(Pixel) * size_t(std::max(w, 0)));
}

#include "project/copyundo.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

void CopyUndo(RGBABlock const* src, RGBABlock* dst)
{
    if (!src || !dst || !src->rows || !dst->rows || src == dst || src->width != dst->width ||
        src->height != dst->height || src->width < 1)
        return;
    for (int y = 0; y < src->height; ++y)
        std::memcpy(dst->rows[y], src->rows[y], sizeof(Pixel) * size_t(src->width));
}

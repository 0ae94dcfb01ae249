#include "project/copyundo.h"

#include "core/zeropages.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

void CopyUndo(RGBABlock const* src, RGBABlock* dst)
{
    if (!src || !dst || !src->rows || !dst->rows || src == dst || src->width != dst->width ||
        src->height != dst->height || src->width < 1 || src->height < 1)
        return;
    std::size_t const w = std::size_t(src->width), h = std::size_t(src->height);
    // Rows one after another are one copy, which leaves clear pages of a clear copy unwritten.
    // Owned pixels come from malloc, where a page never written reads as zero.
    bool packed = src->pixels && dst->pixels && src->owner && dst->owner;
    for (std::size_t y = 0; packed && y < h; ++y)
        packed = src->rows[y] == src->pixels + y * w && dst->rows[y] == dst->pixels + y * w;
    if (packed) {
        nOS::CopyMemory(dst->pixels, src->pixels, sizeof(Pixel) * w * h);
        return;
    }
    for (std::size_t y = 0; y < h; ++y)
        std::memcpy(dst->rows[y], src->rows[y], sizeof(Pixel) * w);
}

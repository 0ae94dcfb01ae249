#include "filterstack/filters/effects/straightmap.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <algorithm>

namespace nFilterStack {

namespace {

void MapStraightRow(Pixel const* in, Pixel* out, int width, unsigned char const* t)
{
    for (int x = 0; x < width; ++x) {
        Pixel const p = in[x];
        unsigned const a = p & 0xFFu;
        if (a == 255) {
            out[x] = 0xFFu | Pixel(t[(p >> 8) & 0xFFu]) << 8 | Pixel(t[(p >> 16) & 0xFFu]) << 16 |
                     Pixel(t[p >> 24]) << 24;
        } else if (a == 0) {
            out[x] = 0;
        } else {
            using namespace nUnmultiply;
            unsigned const m = kTable.m[a];
            out[x] = a | PremultiplyByte(t[UnmultiplyByte((p >> 8) & 0xFFu, m)], a) << 8 |
                     PremultiplyByte(t[UnmultiplyByte((p >> 16) & 0xFFu, m)], a) << 16 |
                     PremultiplyByte(t[UnmultiplyByte(p >> 24, m)], a) << 24;
        }
    }
}

} // namespace

void MapStraightColours(RGBABlock const* src, RGBABlock* dst, unsigned char const (&table)[256],
                        nField::eFieldPosition field)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    int const w = std::min(src->width, dst->width), h = std::min(src->height, dst->height);
    if (w < 1 || h < 1)
        return;
    // Run row i is block row first + step * i.
    int const first = field == nField::kOddField ? 1 : 0;
    int const step = field == nField::kFrame ? 1 : 2;
    int const count = (h - first + step - 1) / step;
    ForParallelRows(count, [&](int a, int b) {
        for (int i = a; i <= b; ++i) {
            long const y = first + long(step) * i;
            MapStraightRow(src->pixels + y * src->width, dst->pixels + y * dst->width, w, table);
        }
    });
}

} // namespace nFilterStack

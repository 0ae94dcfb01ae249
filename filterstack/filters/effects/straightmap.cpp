#include "filterstack/filters/effects/straightmap.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <algorithm>
#include <vector>

namespace nFilterStack {

namespace {

// map holds, for every alpha a (row a of 256), the mapped premultiplied byte of
// every colour byte; row 0 is all 0, row 255 the table itself.
void MapStraightRow(Pixel const* in, Pixel* out, int width, unsigned char const* map)
{
    for (int x = 0; x < width; ++x) {
        Pixel const p = in[x];
        unsigned const a = p & 0xFFu;
        unsigned char const* row = map + a * 256;
        out[x] = a | Pixel(row[(p >> 8) & 0xFFu]) << 8 | Pixel(row[(p >> 16) & 0xFFu]) << 16 |
                 Pixel(row[p >> 24]) << 24;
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
    // Unmultiply, table and premultiply of every alpha and colour byte, made once.
    std::vector<unsigned char> map(256 * 256);
    for (unsigned a = 1; a < 256; ++a) {
        unsigned const m = nUnmultiply::kTable.m[a];
        for (unsigned c = 0; c < 256; ++c)
            map[a * 256 + c] = static_cast<unsigned char>(
                nUnmultiply::PremultiplyByte(table[nUnmultiply::UnmultiplyByte(c, m)], a));
    }
    ForParallelRows(count, [&](int a, int b) {
        for (int i = a; i <= b; ++i) {
            long const y = first + long(step) * i;
            MapStraightRow(src->pixels + y * src->width, dst->pixels + y * dst->width, w, map.data());
        }
    });
}

} // namespace nFilterStack

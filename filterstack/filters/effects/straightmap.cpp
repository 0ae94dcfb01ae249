/*
 * Applies a colour table to the area two blocks share, taking one of two paths. The rows lambda
 * picks the field's rows and spreads them over threads, while the row function it receives does
 * the mapping, either with wide vectors or through a map precomputed for each alpha.
 */
#include "filterstack/filters/effects/straightmap.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/filters/effects/straightmap_avx512.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <algorithm>
#include <vector>

namespace nFilterStack {

namespace {

// Row a (256 bytes) of map gives the mapped premultiplied byte of every colour
// byte at alpha a.
inline Pixel MapStraightPixel(Pixel p, unsigned char const* map)
{
    // Alpha is the lowest byte of a pixel and passes through unchanged.
    unsigned const a = p & 0xFFu;
    unsigned char const* row = map + a * 256;
    return a | Pixel(row[(p >> 8) & 0xFFu]) << 8 | Pixel(row[(p >> 16) & 0xFFu]) << 16 | Pixel(row[p >> 24]) << 24;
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
    // Rounded up: a height of 5 gives 3 rows (0, 2, 4) from row 0, and 2 rows (1, 3) for the odd
    // field.
    int const count = (h - first + step - 1) / step;
    auto rows = [&](auto mapRow) {
        ForParallelRows(count, [&](int a, int b) {
            // b is inclusive.
            for (int i = a; i <= b; ++i) {
                long const y = first + long(step) * i;
                mapRow(src->pixels + y * src->width, dst->pixels + y * dst->width);
            }
        });
    };
    if (nStraightMapAvx512::Use()) {
        rows([&](Pixel const* in, Pixel* out) { nStraightMapAvx512::MapRow(in, out, w, table); });
        return;
    }
    // Unmultiply, table and premultiply of every alpha and colour byte, made once.
    std::vector<unsigned char> map(256 * 256);
    // Row 0 keeps the vector's zeros, so pixels of alpha 0 come out as 0 whatever the table holds.
    for (unsigned a = 1; a < 256; ++a) {
        unsigned const m = nUnmultiply::kTable.m[a];
        for (unsigned c = 0; c < 256; ++c)
            map[a * 256 + c] = static_cast<unsigned char>(
                nUnmultiply::PremultiplyByte(table[nUnmultiply::UnmultiplyByte(c, m)], a));
    }
    unsigned char const* const m = map.data();
    rows([&](Pixel const* in, Pixel* out) {
        for (int x = 0; x < w; ++x)
            out[x] = MapStraightPixel(in[x], m);
    });
}

} // namespace nFilterStack

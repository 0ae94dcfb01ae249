/*
 * Lays a checkerboard behind a block's pixels with one lookup by alpha per pixel, and fills a
 * block with a horizontal gradient by computing one row and copying it down.
 */
#include "raster/backdrop.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "raster/pixelops.h"
#include "raster/rgbablock.h"

namespace {

// The behind tables of the last two checkerboard colours (both start transparent).
struct BehindCache {
    Pixel colour = 0;
    Pixel table[256] = {};

    const Pixel* For(Pixel c)
    {
        if (c != colour) {
            nPixel::BehindTable(c, table);
            colour = c;
        }
        return table;
    }
};

// One cache for each colour, as a fill needs both tables at once; with a single cache the second
// For call would overwrite the first table.
BehindCache gCheck1, gCheck2;

} // namespace

void FillCheckboardBehind(RGBABlock* block, Pixel colour1, Pixel colour2, int n)
{
    if (!block || !block->pixels || n < 1)
        return;
    const Pixel* tables[2] = {gCheck1.For(colour1), gCheck2.For(colour2)};
    const int w = block->width;
    for (int y = 0; y < block->height; ++y) {
        Pixel* row = block->pixels + std::size_t(y) * std::size_t(w);
        // With n of 8, rows 8 to 15 start with the second colour; the last square of a row is cut
        // at the width.
        int parity = (y / n) & 1;
        for (int x0 = 0; x0 < w; x0 += n, parity ^= 1) {
            const Pixel* t = tables[parity];
            const int x1 = std::min(w, x0 + n);
            for (int x = x0; x < x1; ++x)
                row[x] += t[nPixel::Alpha(row[x])];
        }
    }
}

void HDegrad(RGBABlock* block, Pixel colour1, Pixel colour2)
{
    if (!block || !block->pixels || block->width < 1 || block->height < 1)
        return;
    const int w = block->width;
    Pixel* first = block->pixels;
    for (int x = 0; x < w; ++x) {
        // At width 4, t is 0, 64, 128 and 192, never 256. A channel going from 100 to 200 ends at
        // 175.
        const int t = int((long long)x * 256 / w);
        Pixel p = 0;
        for (int i = 0; i < 4; ++i) {
            const int c1 = int(nPixel::Byte(colour1, i));
            const int c2 = int(nPixel::Byte(colour2, i));
            // Arithmetic shift: floor of the division by 256.
            p |= Pixel((c2 + (((c1 - c2) * t) >> 8)) & 0xff) << (8 * i);
        }
        first[x] = p;
    }
    for (int y = 1; y < block->height; ++y)
        std::memcpy(first + std::size_t(y) * std::size_t(w), first, std::size_t(w) * sizeof(Pixel));
}

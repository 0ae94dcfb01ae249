/*
 * Draws circles by integer steps along one eighth of the outline, keeping a running error term d
 * in place of square roots. The outline mirrors each step into eight pixels through Plot; the disc
 * mirrors it into rows through Span. Both helpers clip, so the centre may lie outside the block.
 */
#include "raster/circle.h"

#include <algorithm>
#include <cstddef>

#include "raster/pixelrun.h"
#include "raster/rgbablock.h"

namespace {

inline void Plot(RGBABlock* b, int x, int y, Pixel colour)
{
    if (x >= 0 && y >= 0 && x < b->width && y < b->height)
        b->pixels[std::size_t(y) * std::size_t(b->width) + std::size_t(x)] = colour;
}

// Columns a to b of row y, cut to the block.
inline void Span(RGBABlock* b, int y, int a, int e, Pixel colour)
{
    // Callers pass a <= e. Once these tests succeed that still holds after clipping, so the count
    // given to pixelset is at least 1.
    if (y < 0 || y >= b->height || a >= b->width || e < 0)
        return;
    a = std::max(a, 0);
    e = std::min(e, b->width - 1);
    pixelset(b->pixels + std::size_t(y) * std::size_t(b->width) + a, colour, e - a + 1);
}

} // namespace

void HCircleBlock(RGBABlock* block, int cx, int cy, int r, Pixel colour)
{
    if (!block || !block->pixels || r < 0)
        return;
    int x = 0, y = r, d = 3 - 2 * r;
    for (;;) {
        Plot(block, cx + x, cy + y, colour);
        Plot(block, cx - x, cy + y, colour);
        Plot(block, cx - x, cy - y, colour);
        Plot(block, cx + x, cy - y, colour);
        Plot(block, cx - y, cy + x, colour);
        Plot(block, cx + y, cy + x, colour);
        Plot(block, cx - y, cy - x, colour);
        Plot(block, cx + y, cy - x, colour);
        if (d <= 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        if (y < x + 1)
            break;
        ++x;
    }
}

void HCircleFillBlock(RGBABlock* block, int cx, int cy, int r, Pixel colour)
{
    if (!block || !block->pixels || r < 0)
        return;
    if (r == 0) {
        Plot(block, cx, cy, colour);
        return;
    }
    // The loop below would give a 3 x 3 square for radius 1; this draws a plus of five pixels.
    if (r == 1) {
        Plot(block, cx, cy, colour);
        Plot(block, cx - 1, cy, colour);
        Plot(block, cx + 1, cy, colour);
        Plot(block, cx, cy - 1, colour);
        Plot(block, cx, cy + 1, colour);
        return;
    }
    int x = r, y = 0, d = 2 - 2 * r;
    while (x >= y) {
        Span(block, cy + y, cx - x, cx + x, colour);
        Span(block, cy - y, cx - x, cx + x, colour);
        if (d > 0) {
            // Rows at distance x are filled just before x shrinks, when y is largest for them.
            // Radius 2 gives half-widths 2, 2, 1 for rows 0, 1, 2.
            Span(block, cy + x, cx - y, cx + y, colour);
            Span(block, cy - x, cx - y, cx + y, colour);
            d += 4 * y - 4 * x + 10;
            --x;
        } else {
            d += 4 * y + 6;
        }
        ++y;
    }
}

/*
 * Draws a line by integer error stepping from one end to the other, testing each pixel against the
 * block; horizontal lines become one fill.
 */
#include "raster/clipdraw.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdlib>

void ClipDrawBlock(RGBABlock* block, int x0, int y0, int x1, int y1, Pixel colour)
{
    if (!block || !block->pixels)
        return;
    const int w = block->width, h = block->height;
    if (std::max(x0, x1) < 0 || std::max(y0, y1) < 0 || std::min(x0, x1) >= w || std::min(y0, y1) >= h)
        return;
    if (y0 == y1) {
        // The rejection test above has already placed y0 inside the block, so just the columns
        // need clipping.
        int a = std::max(0, std::min(x0, x1)), b = std::min(w - 1, std::max(x0, x1));
        std::fill(block->pixels + static_cast<long>(y0) * w + a, block->pixels + static_cast<long>(y0) * w + b + 1,
                  colour);
        return;
    }
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && x0 < w && y0 >= 0 && y0 < h)
            block->pixels[static_cast<long>(y0) * w + x0] = colour;
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests use the same e2, so one step can be diagonal: (0, 0) to (2, 1) sets (0, 0),
        // (1, 1), (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy)
            err += dy, x0 += sx;
        if (e2 <= dx)
            err += dx, y0 += sy;
    }
}

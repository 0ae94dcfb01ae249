/*
 * Draws lines with an integer error term, visiting each pixel once from the first end to the last.
 * The two block functions pass a per-pixel operation to LineWalk, which moves a pointer without
 * bounds checks, while HDrawLineFonc tracks coordinates and needs no block.
 */
#include "raster/drawline.h"

#include <cstddef>
#include <cstdlib>

#include "raster/pixelops.h"
#include "raster/rgbablock.h"

namespace {

// Bresenham walk from (x1, y1) to (x2, y2), calling op on each pixel; a zero
// error takes the diagonal step.
template <class Op>
void LineWalk(RGBABlock* block, int x1, int y1, int x2, int y2, Op op)
{
    const std::ptrdiff_t width = block->width;
    int dx = x2 - x1;
    int dy = y2 - y1;
    std::ptrdiff_t sx = 1, sy = width;
    if (dx <= 0) {
        sx = -1;
        dx = -dx;
    }
    if (dy <= 0) {
        sy = -width;
        dy = -dy;
    }
    std::ptrdiff_t majorStep;
    int major, minor;
    if (dx >= dy) {
        majorStep = sx;
        major = dx;
        minor = dy;
    } else {
        majorStep = sy;
        major = dy;
        minor = dx;
    }
    const std::ptrdiff_t diagonalStep = sx + sy;
    // For (0, 0) to (5, 2) the error runs -1, 3, -3, 1, -5, -1, giving y = 0, 0, 1, 1, 2, 2 for x
    // = 0 to 5.
    int e = 2 * minor - major;
    Pixel* p = block->pixels + std::ptrdiff_t(y1) * width + x1;
    for (int i = 0;; ++i) {
        op(*p);
        // Tested before the step, so the pointer never moves past the end point; a line of one
        // pixel stops here at once.
        if (i == major)
            break;
        if (e < 0) {
            e += 2 * minor;
            p += majorStep;
        } else {
            e += 2 * minor - 2 * major;
            p += diagonalStep;
        }
    }
}

} // namespace

void HDrawBlock(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour)
{
    LineWalk(block, x1, y1, x2, y2, [colour](Pixel& p) { p = colour; });
}

void HDrawBlockBlend(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour)
{
    if (nPixel::Alpha(colour) == 255) {
        HDrawBlock(block, x1, y1, x2, y2, colour);
        return;
    }
    // Only a pixel whose whole value is 0 takes the colour unblended.
    LineWalk(block, x1, y1, x2, y2, [colour](Pixel& p) { p = p == 0 ? colour : nPixel::Over(p, colour); });
}

void HDrawLineFonc(int x0, int y0, int x1, int y1, void (*fn)(int x, int y, void* data), void* data)
{
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    // Same start value and tie rule as LineWalk, so equal end points give the same pixels.
    int err = 2 * minor - major, x = x0, y = y0;
    for (int i = 0; i <= major; ++i) {
        fn(x, y, data);
        if (err < 0) {
            err += 2 * minor;
            if (xMajor)
                x += sx;
            else
                y += sy;
        } else {
            err += 2 * minor - 2 * major;
            x += sx;
            y += sy;
        }
    }
}

/*
 * Recolours pixels of a block in place, by rectangle or through the non-zero pixels of a second
 * block. HNotBlock and HSelectBlock hand a per-pixel function to ForPixels, which visits what
 * ClipCorners leaves; HClipNotBlock does its own cutting, because the offsets into two blocks must
 * move together.
 */
#include "raster/invert.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "raster/rgbablock.h"

namespace {

constexpr Pixel kOpaqueBlack = 0x000000ffu;
constexpr Pixel kOpaqueWhite = 0xffffffffu;

// Orders the corners and cuts them to the block; false when nothing is left.
bool ClipCorners(const RGBABlock* b, int& x1, int& y1, int& x2, int& y2)
{
    if (!b || !b->pixels)
        return false;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x1 >= b->width || x2 < 0 || y1 >= b->height || y2 < 0)
        return false;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, b->width - 1);
    y2 = std::min(y2, b->height - 1);
    return true;
}

template <class Op>
void ForPixels(RGBABlock* b, int x1, int y1, int x2, int y2, Op op)
{
    if (!ClipCorners(b, x1, y1, x2, y2))
        return;
    // Both corners belong to the rectangle, so equal corners touch one pixel. Rows follow one
    // another without padding, width pixels apart.
    for (int y = y1; y <= y2; ++y) {
        Pixel* row = b->pixels + std::size_t(y) * std::size_t(b->width);
        for (int x = x1; x <= x2; ++x)
            row[x] = op(row[x]);
    }
}

} // namespace

void HNotBlock(RGBABlock* block, int x1, int y1, int x2, int y2)
{
    ForPixels(block, x1, y1, x2, y2, [](Pixel p) {
        // A colour above alpha wraps: alpha 128 and red 200 give -72, masked to 184.
        const unsigned a = nPixel::Alpha(p);
        return nPixel::Make(a, (a - nPixel::Red(p)) & 0xffu, (a - nPixel::Green(p)) & 0xffu,
                            (a - nPixel::Blue(p)) & 0xffu);
    });
}

void HSelectBlock(RGBABlock* block, int x1, int y1, int x2, int y2)
{
    ForPixels(block, x1, y1, x2, y2, [](Pixel p) {
        return nPixel::Red(p) + nPixel::Green(p) + nPixel::Blue(p) > 383 ? kOpaqueBlack : kOpaqueWhite;
    });
}

void HClipNotBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h)
{
    if (!source || !source->pixels || !destination || !destination->pixels)
        return;
    const int dw = destination->width, dh = destination->height;
    if (dx > dw - 1 || dy > dh - 1 || dx + w < 0 || dy + h < 0)
        return;
    // Cutting the left edge moves the source along: dx = -3, w = 10, sx = 0 become dx = 0, w = 7,
    // sx = 3.
    if (dx < 0) {
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    if (dx + w > dw)
        w = dw - dx;
    if (dy + h > dh)
        h = dh - dy;
    // The source is read only inside its own bounds.
    if (sx < 0) {
        // dx + w stays the same here, so the earlier cut at the destination's right edge still
        // holds.
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    // After these cuts either size may be zero or negative, which the test below catches.
    w = std::min(w, source->width - sx);
    h = std::min(h, source->height - sy);
    if (w < 1 || h < 1)
        return;
    for (int j = 0; j < h; ++j) {
        const Pixel* s = source->pixels + std::size_t(sy + j) * std::size_t(source->width) + sx;
        Pixel* d = destination->pixels + std::size_t(dy + j) * std::size_t(dw) + dx;
        for (int i = 0; i < w; ++i)
            if (s[i] != 0)
                d[i] = nPixel::Green(d[i]) >= 128 ? kOpaqueBlack : kOpaqueWhite;
    }
}

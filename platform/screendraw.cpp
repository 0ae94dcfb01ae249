/*
 * Draws straight into the pixels of the main window's back buffer and reports the touched
 * rectangle through HScreenChanged, so that a later HScreenFlush shows it. The drawing calls get
 * the buffer from BackBufferOf, clip to the size in the screen record and step between rows by the
 * buffer's own width. Fills and lines force alpha to 255, while block copies keep the source's
 * alpha until the flush flattens it.
 */
#include "platform/screendraw.h"

#include "platform/screen.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The back buffer when the record is the open screen's.
RGBABlock* BackBufferOf(HScreen const* screen)
{
    RGBABlock* back = HScreenBackBuffer();
    // Only the sizes are compared: callers clip to the record's width and height, so a record
    // larger than the buffer would let them write outside it.
    if (!screen || !back || screen->width > back->width || screen->height > back->height)
        return nullptr;
    return back;
}

Pixel Opaque(Pixel colour)
{
    return colour | 0xffu;
}

void PutPixel(RGBABlock* back, int w, int h, int x, int y, Pixel colour)
{
    if (x >= 0 && y >= 0 && x < w && y < h)
        back->pixels[std::size_t(y) * back->width + x] = colour;
}

} // namespace

void HClipBlockScreen(RGBABlock* src, int sx, int sy, HScreen* screen, int dx, int dy, int w, int h)
{
    RGBABlock* back = BackBufferOf(screen);
    if (!back || !src)
        return;
    int const W = screen->width, H = screen->height;
    if (dx + w > W)
        w = W - dx;
    if (dy + h > H)
        h = H - dy;
    // Cutting the left edge moves the source with it: with W 10, dx -5 and w 20, w is first cut to
    // 15, then sx grows by 5 and 10 pixels land at column 0.
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    if (w < 1 || h < 1)
        return;
    for (int j = 0; j < h; ++j)
        std::memcpy(back->pixels + std::size_t(dy + j) * back->width + dx,
                    src->pixels + std::size_t(sy + j) * src->width + sx, std::size_t(w) * sizeof(Pixel));
    HScreenChanged(dx, dy, dx + w, dy + h);
}

void HStretchBlockScreen(RGBABlock const* src, int sx, int sy, int sw, int sh, HScreen* screen, int dx, int dy,
                         int dw, int dh)
{
    RGBABlock* back = BackBufferOf(screen);
    if (!back || !src || dw < 1 || dh < 1 || sw < 1 || sh < 1)
        return;
    int const W = screen->width, H = screen->height;
    // The 16.16 fixed-point step spans just under sw, so the walk ends within the last source
    // pixel and not one past it: 4 source pixels on 2 give columns 0 and 3. A single target column
    // takes the last source column, a single target row the first source row.
    int const stepX = dw == 1 ? 1 : int((sw - 0.0001) / (dw - 1) * 65536);
    double const stepY = dh == 1 ? 1.0 : (sh - 0.0001) / (dh - 1);
    // Rounding the step down can leave a long row short of its last source column, so that one is
    // set outright.
    int const lastColumn = sx + sw - 1;
    bool const inside = dx >= 0 && dx + dw <= W && dy >= 0 && dy + dh <= H;

    double position = sy;
    // The source position advances for skipped rows too, so clipping at the top does not shift the
    // picture.
    for (int j = 0; j < dh; ++j, position += stepY) {
        int const ty = dy + j;
        if (!inside && (ty < 0 || ty >= H))
            continue;
        Pixel const* row = src->pixels + std::size_t(int(position)) * src->width;
        Pixel* out = back->pixels + std::size_t(ty) * back->width;
        std::int64_t fx = std::int64_t(sx) * 65536;
        if (inside) {
            out += dx;
            for (int i = 0; i < dw - 1; ++i, fx += stepX)
                out[i] = row[fx >> 16];
            out[dw - 1] = row[lastColumn];
        } else {
            for (int i = 0; i < dw; ++i, fx += stepX) {
                int const tx = dx + i;
                if (tx >= 0 && tx < W)
                    out[tx] = row[i == dw - 1 ? lastColumn : int(fx >> 16)];
            }
        }
    }
    HScreenChanged(dx, dy, dx + dw, dy + dh);
}

int HRectFill(HScreen* screen, int x1, int y1, int x2, int y2)
{
    RGBABlock* back = BackBufferOf(screen);
    if (!back)
        return 1;
    int const W = screen->width, H = screen->height;
    // Both corners are filled: x 5 and 2 give the four columns 2 to 5. The changed rectangle
    // excludes its far edges, hence the + 1 there.
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right < 0 || bottom < 0 || left >= W || top >= H)
        return 1;
    right = std::min(right, W - 1);
    bottom = std::min(bottom, H - 1);
    if (right - left + 1 < 1 || bottom - top + 1 < 1)
        return 1;
    Pixel const colour = Opaque(screen->fillColour);
    for (int y = top; y <= bottom; ++y)
        std::fill_n(back->pixels + std::size_t(y) * back->width + left, right - left + 1, colour);
    HScreenChanged(left, top, right + 1, bottom + 1);
    return 0;
}

int HDrawLine(HScreen* screen, int x1, int y1, int x2, int y2, Pixel colour)
{
    RGBABlock* back = BackBufferOf(screen);
    if (!back)
        return 0;
    int const W = screen->width, H = screen->height;
    // Nothing to walk when the line's box misses the window.
    if (std::max(x1, x2) < 0 || std::max(y1, y2) < 0 || std::min(x1, x2) >= W || std::min(y1, y2) >= H)
        return 0;
    Pixel const c = Opaque(colour);
    // Bresenham's walk with ddy kept negative: (0,0) to (3,1) starts with err 2 and plots (0,0),
    // (1,0), (2,1), (3,1). Points outside the window are walked but not plotted, which keeps the
    // slope of a partly visible line.
    int const ddx = std::abs(x2 - x1), ddy = -std::abs(y2 - y1);
    int const stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    int err = ddx + ddy;
    int x = x1, y = y1;
    for (;;) {
        PutPixel(back, W, H, x, y, c);
        if (x == x2 && y == y2)
            break;
        int const e2 = 2 * err;
        if (e2 >= ddy) {
            err += ddy;
            x += stepX;
        }
        if (e2 <= ddx) {
            err += ddx;
            y += stepY;
        }
    }
    HScreenChanged(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
    return 0;
}

Pixel HGetPixelScreen(HScreen* screen, int x, int y)
{
    RGBABlock* back = HScreenBackBuffer();
    (void)screen;
    if (!back || x < 0 || y < 0 || x >= back->width || y >= back->height)
        return 0;
    return back->pixels[std::size_t(y) * back->width + x] | 0xffu;
}

// Draws over the buffer's content without saving it; with no screen open the lines do nothing.
void RectPrev(int x1, int y1, int x2, int y2)
{
    HScreen* screen = HMainScreen();
    Pixel const white = nPixel::Make(255, 255, 255, 255);
    HDrawLine(screen, x1, y1, x2, y1, white);
    HDrawLine(screen, x2, y1, x2, y2, white);
    HDrawLine(screen, x2, y2, x1, y2, white);
    HDrawLine(screen, x1, y2, x1, y1, white);
}

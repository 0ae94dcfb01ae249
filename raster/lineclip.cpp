#include "raster/lineclip.h"

#include <cstdint>

#include "raster/drawline.h"
#include "raster/rgbablock.h"

namespace {

enum : int { kBelowMin = 0x1000, kAboveMax = 0x100, kRight = 0x10, kLeft = 0x1 };

template <class T>
int Outcode(T x, T y, T xmin, T ymin, T xmax, T ymax)
{
    int c = 0;
    if (y < ymin)
        c = kBelowMin;
    else if (y > ymax)
        c = kAboveMax;
    if (x > xmax)
        c |= kRight;
    else if (x < xmin)
        c |= kLeft;
    return c;
}

// (a * b) / c, multiplied first and truncated toward zero; wide enough for any int coordinates.
inline std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return std::int64_t(__int128(a) * b / c);
}
inline double MulDiv(double a, double b, double c) { return a * b / c; }

// Every point handed out lies between given coordinates, so it fits the callback's type.
inline void Emit(ClipPieceFn fn, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, void* user)
{
    if (fn)
        fn(int(x1), int(y1), int(x2), int(y2), user);
}
inline void Emit(ClipPieceFnF fn, double x1, double y1, double x2, double y2, void* user)
{
    if (fn)
        fn(x1, y1, x2, y2, user);
}

template <class T, class Fn>
void Clip(T x1, T y1, T x2, T y2, T xmin, T ymin, T xmax, T ymax, Fn inside, Fn outside, void* user)
{
    // Each round cuts one piece off; a handful of rounds ends any segment.
    for (int round = 0; round < 64; ++round) {
        const int c1 = Outcode(x1, y1, xmin, ymin, xmax, ymax);
        const int c2 = Outcode(x2, y2, xmin, ymin, xmax, ymax);
        if ((c1 | c2) == 0) {
            Emit(inside, x1, y1, x2, y2, user);
            return;
        }
        if (c1 & c2) {
            Emit(outside, x1, y1, x2, y2, user);
            return;
        }
        const int c = c1 ? c1 : c2;
        T ix, iy;
        if (c & kBelowMin) {
            ix = x1 + MulDiv(x2 - x1, ymin - y1, y2 - y1);
            iy = ymin;
        } else if (c & kAboveMax) {
            ix = x1 + MulDiv(x2 - x1, ymax - y1, y2 - y1);
            iy = ymax;
        } else if (c & kRight) {
            ix = xmax;
            iy = y1 + MulDiv(y2 - y1, xmax - x1, x2 - x1);
        } else {
            ix = xmin;
            iy = y1 + MulDiv(y2 - y1, xmin - x1, x2 - x1);
        }
        const int c3 = Outcode(ix, iy, xmin, ymin, xmax, ymax);
        if (c == c1 || c3 == c1) {
            // P1 outside, or P1 and I both inside: the piece P1-I; go on with P2-I.
            Emit((c1 == 0 && c3 == 0) ? inside : outside, x1, y1, ix, iy, user);
            x1 = x2;
            y1 = y2;
        } else {
            // P1 inside, P2 and I outside on different sides: the piece P2-I; go on with P1-I.
            Emit(outside, x2, y2, ix, iy, user);
        }
        x2 = ix;
        y2 = iy;
    }
}

} // namespace

void clipping_line(int x1, int y1, int x2, int y2, int xmin, int ymin, int xmax, int ymax, ClipPieceFn inside,
                   ClipPieceFn outside, void* user)
{
    Clip<std::int64_t>(x1, y1, x2, y2, xmin, ymin, xmax, ymax, inside, outside, user);
}

void clipping_linef(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax, double ymax,
                    ClipPieceFnF inside, ClipPieceFnF outside, void* user)
{
    Clip<double>(x1, y1, x2, y2, xmin, ymin, xmax, ymax, inside, outside, user);
}

void cClipLine::CBInLine(int x1, int y1, int x2, int y2, void* data)
{
    const cClipLine* line = static_cast<const cClipLine*>(data);
    HDrawBlock(line->block, x1, y1, x2, y2, line->colour);
}

void HDrawLineClip(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour)
{
    if (!block || !block->pixels || block->width < 1 || block->height < 1)
        return;
    cClipLine line{block, colour};
    clipping_line(x1, y1, x2, y2, 0, 0, block->width - 1, block->height - 1, cClipLine::CBInLine, nullptr, &line);
}

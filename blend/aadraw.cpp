/*
 * Draws one-pixel lines and arcs by sharing the weight of each step between two neighbouring
 * pixels. AADrawLine walks the longer axis with integer error arithmetic and passes each pixel and
 * its weight to Plot, which clips it, scales the colour and lays it over the block. AADrawArc
 * breaks an arc into short chords and sends them through AADrawLine, so it needs no bounds or null
 * checks of its own.
 */
#include "blend/aadraw.h"

#include "raster/rgbablock.h"

#include <cmath>
#include <cstdlib>

namespace {

// All four bytes, alpha included, shrink alike, so a colour premultiplied by its alpha stays so:
// at w = 128 a byte of 200 becomes 100.
inline Pixel Scale(Pixel c, unsigned w)
{
    return ((c & 0xffu) * w >> 8) | ((((c >> 8) & 0xffu) * w >> 8) << 8) | ((((c >> 16) & 0xffu) * w >> 8) << 16) |
           (((c >> 24) * w >> 8) << 24);
}

// The colour at weight w laid over the pixel at (x, y) when it lies in the block.
inline void Plot(RGBABlock* block, int x, int y, Pixel colour, int w)
{
    if (x < 0 || y < 0 || x >= block->width || y >= block->height)
        return;
    Pixel& d = block->pixels[std::size_t(y) * std::size_t(block->width) + std::size_t(x)];
    Pixel const c = w >= 256 ? colour : Scale(colour, unsigned(w));
    unsigned const a = c & 0xffu;
    if (d == 0 || a == 255) {
        d = c;
        return;
    }
    unsigned const keep = 255 - a;
    Pixel out = 0;
    // Each byte becomes c + d * (255 - a) / 255: c = 100, a = 153 and d = 200 give 100 + 80 = 180.
    // The sum fits a byte only while no colour byte exceeds its alpha; the mask would wrap it, not
    // clamp it.
    for (int shift = 0; shift < 32; shift += 8)
        out |= Pixel((((c >> shift) & 0xffu) + div255(((d >> shift) & 0xffu) * keep)) & 0xffu) << shift;
    d = out;
}

} // namespace

void AADrawLine(RGBABlock* block, int x0, int y0, int x1, int y1, Pixel colour)
{
    if (!block || !block->pixels)
        return;
    Plot(block, x0, y0, colour, 256);
    if (x0 == x1 && y0 == y1)
        return;
    int const dx = std::abs(x1 - x0);
    int const dy = std::abs(y1 - y0);
    int const sx = x1 > x0 ? 1 : -1;
    int const sy = y1 > y0 ? 1 : -1;
    // Along the major axis u; v follows it, e is v's offset in 1 / major units.
    bool const xMajor = dx >= dy;
    int const major = xMajor ? dx : dy;
    int const minor = xMajor ? dy : dx;
    int const su = xMajor ? sx : sy;
    int const sv = xMajor ? sy : sx;
    int u = xMajor ? x0 : y0;
    int v = xMajor ? y0 : x0;
    int e = 0;
    // After each step e lies within half of major either side of zero, so v is the nearer pixel
    // and side the one across the line. From (0, 0) to (4, 1), step 1 has e = 1 and weights 192 at
    // (1, 0) and 64 at (1, 1); at step 3, e = 3 is past half, so v moves to 1, e becomes -1 and
    // side is the old row.
    for (int step = 0; step < major; ++step) {
        u += su;
        e += minor;
        int side;
        if (e < 1) {
            side = v - sv;
        } else if (e - major < 0 && 2 * e - major < 1) {
            side = v + sv;
        } else if (e - major < 0) {
            e -= major;
            side = v;
            v += sv;
        } else {
            v += sv;
            side = v + sv;
            e -= major;
        }
        int const f = std::abs((e * 256) / major);
        if (xMajor) {
            Plot(block, u, v, colour, 256 - f);
            Plot(block, u, side, colour, f);
        } else {
            Plot(block, v, u, colour, 256 - f);
            Plot(block, side, u, colour, f);
        }
    }
}

void AADrawArc(RGBABlock* block, int cx, int cy, int radius, double angle0, double angle1, Pixel colour)
{
    auto pointX = [&](double t) { return cx - int(std::lround(radius * std::cos(t))); };
    auto pointY = [&](double t) { return cy - int(std::lround(radius * std::sin(t))); };
    int px = pointX(angle0);
    int py = pointY(angle0);
    double const step = (angle1 - angle0) / 20.0;
    if (step != 0.0 && std::isfinite(step)) {
        double t = angle0;
        // Bounds the loop when step is too small against t for the addition to change it.
        int guard = 0;
        do {
            int const x = pointX(t);
            int const y = pointY(t);
            AADrawLine(block, px, py, x, y, colour);
            px = x;
            py = y;
            t += step;
        } while ((step > 0 ? angle1 > t : angle1 < t) && ++guard < 64);
    }
    // Ends exactly on angle1, which the summed steps may miss through rounding; with equal angles
    // this alone plots the single point.
    AADrawLine(block, px, py, pointX(angle1), pointY(angle1), colour);
}

// Paper relief: the paper grain seen as a height field whose slope toward the
// lower right lightens or darkens a laid colour.
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/pixel.h"
#include "raster/byteblock.h"

// Process-wide switch, 0 at start, flipped from the hidden test menu: while it
// is on, kernels that lay a colour lay its relief colour over the paper grain.
extern unsigned char gMagicBlend;

namespace nPaperRelief {

// (P(x, y) - P(x + 1, y)) + (P(x, y) - P(x, y + 1)), the position pulled in so
// that both neighbours exist; a grain narrower or shorter than 2 samples uses
// the sample itself as the missing neighbour.
inline int Slope(const ByteBlock* paper, int x, int y)
{
    const int pw = paper->width, ph = paper->height;
    const int px = std::max(0, std::min(x, pw - 2));
    const int py = std::max(0, std::min(y, ph - 2));
    const int px1 = std::min(px + 1, pw - 1);
    const int py1 = std::min(py + 1, ph - 1);
    const unsigned char* row = paper->samples + std::size_t(py) * pw;
    const int p = row[px];
    return (p - row[px1]) + (p - paper->samples[std::size_t(py1) * pw + px]);
}

// c lightened (slope below 0) or darkened (above 0); alpha raised alike.
inline Pixel Apply(Pixel c, int slope)
{
    if (slope == 0)
        return c;
    const int k = std::min(slope < 0 ? -4 * slope : 4 * slope, 255);
    Pixel out = 0;
    for (int s = 8; s < 32; s += 8) {
        const int v = int((c >> s) & 0xffu);
        const int nv = slope < 0 ? v + (((255 - v) * k) >> 8) : v + ((-v * k) >> 8);
        out |= Pixel(nv & 0xff) << s;
    }
    const int a = int(c & 0xffu);
    return out | Pixel((a + (((255 - a) * k) >> 8)) & 0xff);
}

} // namespace nPaperRelief

// The relief colour of c at image position (x, y) of a paper grain (an opaque
// colour stays opaque).
inline Pixel PaperRelief(Pixel c, const ByteBlock* paper, int x, int y)
{
    if (paper->width < 1 || paper->height < 1)
        return c;
    return nPaperRelief::Apply(c, nPaperRelief::Slope(paper, x, y));
}

// out[i] = PaperRelief(in[i], paper, x + i, y) for n pixels; in and out may be equal.
inline void PaperReliefRow(const Pixel* in, Pixel* out, int n, const ByteBlock* paper, int x, int y)
{
    for (int i = 0; i < n; ++i)
        out[i] = PaperRelief(in[i], paper, x + i, y);
}

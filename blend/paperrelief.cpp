#include "blend/paperrelief.h"

#include <algorithm>

#include "raster/byteblock.h"

unsigned char gMagicBlend = 0;

namespace {

// The slope of the grain at (x, y): (P(x, y) - P(x + 1, y)) + (P(x, y) - P(x, y + 1)),
// the position pulled in so that both neighbours exist. A grain narrower or
// shorter than 2 samples uses the sample itself as the missing neighbour.
inline int Slope(const ByteBlock* paper, int x, int y)
{
    const int pw = paper->width, ph = paper->height;
    const int px = std::max(0, std::min(x, pw - 2));
    const int py = std::max(0, std::min(y, ph - 2));
    const int px1 = std::min(px + 1, pw - 1);
    const int py1 = std::min(py + 1, ph - 1);
    const std::uint8_t* row = paper->samples + std::size_t(py) * pw;
    const int p = row[px];
    return (p - row[px1]) + (p - paper->samples[std::size_t(py1) * pw + px]);
}

inline Pixel Relief(Pixel c, int r)
{
    if (r == 0)
        return c;
    Pixel out = 0;
    if (r < 0) {
        const int k = std::min(-4 * r, 255);
        for (int s = 8; s < 32; s += 8) {
            const int v = int((c >> s) & 0xffu);
            out |= Pixel((v + (((255 - v) * k) >> 8)) & 0xff) << s;
        }
        const int a = int(c & 0xffu);
        out |= Pixel((a + (((255 - a) * k) >> 8)) & 0xff);
    } else {
        const int k = std::min(4 * r, 255);
        for (int s = 8; s < 32; s += 8) {
            const int v = int((c >> s) & 0xffu);
            out |= Pixel((v + ((-v * k) >> 8)) & 0xff) << s;
        }
        const int a = int(c & 0xffu);
        out |= Pixel((a + (((255 - a) * k) >> 8)) & 0xff);
    }
    return out;
}

} // namespace

Pixel PaperRelief(Pixel c, const ByteBlock* paper, int x, int y)
{
    if (paper->width < 1 || paper->height < 1)
        return c;
    return Relief(c, Slope(paper, x, y));
}

void PaperReliefRow(const Pixel* in, Pixel* out, int n, const ByteBlock* paper, int x, int y)
{
    if (paper->width < 1 || paper->height < 1) {
        for (int i = 0; i < n; ++i)
            out[i] = in[i];
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = Relief(in[i], Slope(paper, x + i, y));
}

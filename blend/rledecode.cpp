#include "blend/rledecode.h"

#include "blend/rowmath.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "packed pixels are read as little-endian words");

using namespace nRowMath;

namespace {

inline Pixel LoadPixel(const unsigned char* p)
{
    Pixel v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Walks the runs of src: literal(dst, bytes, count) and repeat(dst, pixel, count) get the part
// of each run that falls within n.
template <class Literal, class Repeat>
const unsigned char* Decode(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, Literal literal,
                            Repeat repeat)
{
    if (n < 1)
        return src;
    const unsigned char* p = src;
    const unsigned char* end = src + srcSize;
    while (n >= 1) {
        if (p == end)
            return nullptr;
        const int c = static_cast<signed char>(*p++);
        if (c >= 0) {
            const int run = c + 1;
            if (std::size_t(end - p) < std::size_t(run) * 4)
                return nullptr;
            const int m = std::min(run, n);
            literal(dst, p, m);
            p += std::size_t(run) * 4;
            dst += m;
            n -= run;
        } else {
            const int run = 1 - c;
            if (end - p < 4)
                return nullptr;
            const int m = std::min(run, n);
            repeat(dst, LoadPixel(p), m);
            p += 4;
            dst += m;
            n -= run;
        }
    }
    return p;
}

// s at a density below 255 over d: alpha a = (sA * density) >> 8 (a = 0 leaves d).
inline Pixel OverScaled(Pixel s, Pixel d, unsigned density)
{
    const unsigned a = ((s & 0xffu) * density) >> 8;
    const unsigned k = 255 - a;
    Pixel scaled = 0;
    for (int c = 0; c < 4; ++c)
        scaled |= Put((Byte(s, c) * density) >> 8, c);
    Pixel r = 0;
    for (int c = 0; c < 4; ++c)
        r |= Put(Byte(scaled, c) + Div255(Byte(d, c) * k), c);
    return a == 0 ? d : ((d & 0xffu) == 0 ? scaled : r);
}

// s over d at full strength.
inline Pixel OverFull(Pixel s, Pixel d)
{
    const unsigned sa = s & 0xffu;
    const unsigned k = 255 - sa;
    Pixel r = 0;
    for (int c = 0; c < 4; ++c)
        r |= Put(Byte(s, c) + Div255(Byte(d, c) * k), c);
    return sa == 0 ? d : ((sa == 255 || (d & 0xffu) == 0) ? s : r);
}

} // namespace

const unsigned char* DecompressLayer(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n)
{
    return Decode(
        dst, src, srcSize, n, [](Pixel* d, const unsigned char* b, int m) { std::memcpy(d, b, std::size_t(m) * 4); },
        [](Pixel* d, Pixel v, int m) { std::fill_n(d, m, v); });
}

const unsigned char* CPUAeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n,
                                       int density)
{
    const unsigned dens = unsigned(std::max(density, 0));
    if (dens >= 255)
        return Decode(
            dst, src, srcSize, n,
            [](Pixel* d, const unsigned char* b, int m) {
                for (int i = 0; i < m; ++i)
                    d[i] = OverFull(LoadPixel(b + 4 * i), d[i]);
            },
            [](Pixel* d, Pixel v, int m) {
                const unsigned sa = v & 0xffu;
                if (sa == 0)
                    return;
                if (sa == 255) {
                    std::fill_n(d, m, v);
                    return;
                }
                for (int i = 0; i < m; ++i)
                    d[i] = OverFull(v, d[i]);
            });
    return Decode(
        dst, src, srcSize, n,
        [dens](Pixel* d, const unsigned char* b, int m) {
            for (int i = 0; i < m; ++i)
                d[i] = OverScaled(LoadPixel(b + 4 * i), d[i], dens);
        },
        [dens](Pixel* d, Pixel v, int m) {
            if ((((v & 0xffu) * dens) >> 8) == 0)
                return;
            for (int i = 0; i < m; ++i)
                d[i] = OverScaled(v, d[i], dens);
        });
}

const unsigned char* AeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, int density)
{
    return CPUAeroDecompress(dst, src, srcSize, n, density);
}

/*
 * Unpacks run-length packed pixel rows, either storing them or laying them over what dst holds.
 * The walk in nRleWalk checks the input's length and cuts runs at n, so the callbacks passed
 * through Decode see only pixels that are there. Laying over chooses full strength or a density
 * once per call; LiteralRun and RepeatRun then mix in vector steps and finish with a scalar form
 * that must give the same pixels. AeroDecompress uses the vector decoder RleVectorForms offers, or
 * else the one here.
 */
#include "blend/rledecode.h"

#include "blend/rledecode_avx2.h"
#include "blend/rledecode_avx512.h"
#include "blend/rlewalk.h"
#include "blend/rowisa.h"
#include "blend/rowmath.h"
#include "blend/rowsimd.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Alpha is the first packed byte and is taken as v & 0xff, which holds only in this byte order.
static_assert(std::endian::native == std::endian::little, "packed pixels are read as little-endian words");

using namespace nRowMath;

namespace {

inline Pixel LoadPixel(const unsigned char* p)
{
    Pixel v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The runs of src with repeat(dst, pixel, count) given the pixel itself.
template <class Literal, class Repeat>
const unsigned char* Decode(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, Literal literal,
                            Repeat repeat)
{
    // Walk has made sure of four bytes at q before it calls repeat.
    return nRleWalk::Walk(dst, src, srcSize, n, literal,
                          [&repeat](Pixel* d, const unsigned char* q, int m) { repeat(d, LoadPixel(q), m); });
}

// s at a density below 255 over d: alpha a = (sA * density) >> 8 (a = 0 leaves d).
inline Pixel OverScaled(Pixel s, Pixel d, unsigned density)
{
    // Alpha 200 at density 128 gives a = 100, which is also the alpha byte of scaled below.
    const unsigned a = ((s & 0xffu) * density) >> 8;
    const unsigned k = 255 - a;
    Pixel scaled = 0;
    for (int c = 0; c < 4; ++c)
        scaled |= Put((Byte(s, c) * density) >> 8, c);
    Pixel r = 0;
    for (int c = 0; c < 4; ++c)
        r |= Put(Byte(scaled, c) + Div255(Byte(d, c) * k), c);
    // Over a destination of alpha 0 the scaled pixel is taken as it is, so colour bytes left under
    // that alpha cannot show through.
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

using nRowSimd::AlphaOf;
using nRowSimd::U16;

// The vector forms of OverFull and OverScaled (two pixels a vector), equal to them.
inline U16 VOverFull(U16 s, U16 d)
{
    const U16 sa = AlphaOf(s);
    const U16 r = s + nRowSimd::Div255(d * (255 - sa));
    // All outcomes are computed and the masks choose, in the order of OverFull's tests: a source
    // alpha of 0 goes before the rest.
    return nRowSimd::Select(sa == 0, d, nRowSimd::Select((sa == 255) | (AlphaOf(d) == 0), s, r));
}

inline U16 VOverScaled(U16 s, U16 d, U16 density)
{
    const U16 scaled = (s * density) >> 8;
    const U16 a = AlphaOf(scaled);
    const U16 r = scaled + nRowSimd::Div255(d * (255 - a));
    return nRowSimd::Select(a == 0, d, nRowSimd::Select(AlphaOf(d) == 0, scaled, r));
}

// d[i] = over(packed pixel i, d[i]) for m pixels; the packed bytes need no alignment.
template <class V, class S>
inline void LiteralRun(Pixel* d, const unsigned char* b, int m, V vec, S scalar)
{
    int i = 0;
    for (; i + nRowSimd::kStep <= m; i += nRowSimd::kStep) {
        Pixel s[nRowSimd::kStep];
        std::memcpy(s, b + 4 * std::size_t(i), sizeof s);
        const nRowSimd::Pair sv = nRowSimd::Load(s), dv = nRowSimd::Load(d + i);
        nRowSimd::Store(d + i, vec(sv.lo, dv.lo), vec(sv.hi, dv.hi));
    }
    for (; i < m; ++i)
        d[i] = scalar(LoadPixel(b + 4 * std::size_t(i)), d[i]);
}

// d[i] = over(v, d[i]) for m pixels.
template <class V, class S>
inline void RepeatRun(Pixel* d, Pixel v, int m, V vec, S scalar)
{
    const Pixel four[nRowSimd::kStep] = {v, v, v, v};
    // The low half, two copies of v, serves both halves of every destination pair.
    const U16 sv = nRowSimd::Load(four).lo;
    int i = 0;
    for (; i + nRowSimd::kStep <= m; i += nRowSimd::kStep) {
        const nRowSimd::Pair dv = nRowSimd::Load(d + i);
        nRowSimd::Store(d + i, vec(sv, dv.lo), vec(sv, dv.hi));
    }
    for (; i < m; ++i)
        d[i] = scalar(v, d[i]);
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
    // A negative density counts as 0; cast unchanged it would become huge and select full
    // strength.
    const unsigned dens = unsigned(std::max(density, 0));
    // Scaling by 255 is not full strength: 255 * 255 >> 8 = 254 would leave an opaque pixel
    // slightly transparent.
    if (dens >= 255)
        return Decode(
            dst, src, srcSize, n,
            [](Pixel* d, const unsigned char* b, int m) { LiteralRun(d, b, m, VOverFull, OverFull); },
            [](Pixel* d, Pixel v, int m) {
                const unsigned sa = v & 0xffu;
                // Nothing to lay, but Walk still moves past the run.
                if (sa == 0)
                    return;
                if (sa == 255) {
                    std::fill_n(d, m, v);
                    return;
                }
                RepeatRun(d, v, m, VOverFull, OverFull);
            });
    return Decode(
        dst, src, srcSize, n,
        [dens](Pixel* d, const unsigned char* b, int m) {
            LiteralRun(
                d, b, m, [vd = nRowSimd::Splat(dens)](U16 s, U16 dv) { return VOverScaled(s, dv, vd); },
                [dens](Pixel s, Pixel dv) { return OverScaled(s, dv, dens); });
        },
        [dens](Pixel* d, Pixel v, int m) {
            // The run leaves dst alone once its scaled alpha is cut to 0, as with alpha 3 at
            // density 64 (192 >> 8). At density 0 that is every repeat run, yet the walk still
            // finds where the next row begins.
            if ((((v & 0xffu) * dens) >> 8) == 0)
                return;
            RepeatRun(
                d, v, m, [vd = nRowSimd::Splat(dens)](U16 s, U16 dv) { return VOverScaled(s, dv, vd); },
                [dens](Pixel s, Pixel dv) { return OverScaled(s, dv, dens); });
        });
}

const unsigned char* AeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, int density)
{
    return AeroDecoder()(dst, src, srcSize, n, density);
}

tAeroDecoder AeroDecoder()
{
    cRleVectorForms const* vector = RleVectorForms();
    return vector ? vector->aero : CPUAeroDecompress;
}

cRleVectorForms const* RleVectorForms()
{
    // The tables are static, so the pointers handed out stay valid and callers own nothing.
    static constexpr cRleVectorForms avx2{nRleAvx2::AeroDecompress, nRleAvx2::AeroDecompressTiles,
                                          nRleAvx2::TintTiles};
    static constexpr cRleVectorForms avx512{nRleAvx512::AeroDecompress, nRleAvx512::AeroDecompressTiles,
                                            nRleAvx512::TintTiles};
    // Built() counts as much as the level: the stub decoder answers null, which would read as
    // damaged input.
    if (nRowIsa::Level() != nRowIsa::kAVX2 || !nRleAvx2::Built())
        return nullptr;
    return nRleAvx512::Use() ? &avx512 : &avx2;
}

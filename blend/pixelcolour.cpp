// Mixing kernels that lay one solid colour: behind pixels, under pixels written to files, and
// through a coverage map (over or behind).
#include "blend/pixelmix.h"

#include "blend/pixelmix_avx2.h"
#include "blend/rowisa.h"
#include "blend/rowmath.h"
#include "blend/rowsimd.h"

#include <algorithm>

using namespace nRowMath;

namespace {

inline unsigned A(Pixel p) { return p & 0xffu; }

// The table of the colour behind pixels: t[a] = colour x (255 - a) / 255, rounded, per byte.
// Kept per thread and rebuilt only when the colour changes; it starts as transparent black.
struct BehindTable {
    Pixel colour = 0;
    Pixel t[256] = {};
};

const Pixel* BehindTableFor(Pixel colour)
{
    thread_local BehindTable table;
    if (table.colour != colour) {
        for (unsigned a = 0; a < 256; ++a) {
            Pixel e = 0;
            for (int c = 0; c < 4; ++c)
                e |= Put(Div255(Byte(colour, c) * (255 - a)), c);
            table.t[a] = e;
        }
        table.colour = colour;
    }
    return table.t;
}

} // namespace

void AeroAlphaMixColor(Pixel colour, const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap)
{
    if (w < 1)
        return;
    const Pixel* t = BehindTableFor(colour);
    if (src == dst)
        dstGap = srcGap;
#if defined(__SSE2__)
    // The table's entries computed four pixels at a time and added as whole words, as the
    // table's are (a byte past 255 carries into the next).
    using namespace nRowSimd;
    U16 c = {};
    for (int i = 0; i < 8; ++i)
        c[i] = std::uint16_t(Byte(colour, i & 3));
    const __m128i alpha = _mm_set1_epi32(0xff);
    const bool inPlace = src == dst;
#endif
    const bool wide = nRowIsa::Level() == nRowIsa::kAVX2 && nPixelMixAvx2::Built();
    for (int y = 0; y < h; ++y) {
        int i = wide ? nPixelMixAvx2::ColourBehindRow(colour, src, dst, w) : 0;
#if defined(__SSE2__)
        for (; i + kStep <= w; i += kStep) {
            // Opaque pixels have nothing behind them: laid in place they stay as they are.
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            if (inPlace && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xffff)
                continue;
            const Pair p = Load(src + i);
            const __m128i behind = _mm_packus_epi16((__m128i)Div255(c * (255 - AlphaOf(p.lo))),
                                                    (__m128i)Div255(c * (255 - AlphaOf(p.hi))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi32(s, behind));
        }
#endif
        for (; i < w; ++i) {
            const Pixel s = src[i];
            dst[i] = s + t[s & 0xffu];
        }
        src += w + srcGap;
        dst += w + dstGap;
    }
}

void AeroAlphaMixColorFile(Pixel colour, const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap)
{
    if (w < 1)
        return;
    using namespace nRowSimd;
    // With the colour's alpha lane at 255 the alpha comes out as sA + (255 - sA) = 255.
    const Pixel opaque = colour | 0xffu;
    U16 c = {};
    for (int i = 0; i < 8; ++i)
        c[i] = std::uint16_t(Byte(opaque, i & 3));
    for (int y = 0; y < h; ++y) {
        Rows(
            src, dst, w,
            [c](U16 s, U16) {
                const U16 sa = AlphaOf(s);
                return Select(sa < 4, Splat(0), s + nRowSimd::Div255(c * (255 - sa)));
            },
            [opaque](Pixel s, Pixel) {
                const unsigned sa = A(s);
                if (sa < 4)
                    return Pixel(0);
                Pixel r = 0;
                for (int k = 0; k < 4; ++k)
                    r |= Put(Byte(s, k) + Div255(Byte(opaque, k) * (255 - sa)), k);
                return r;
            });
        src += w + srcGap;
        dst += w + dstGap;
    }
}

namespace {

// b * v / 255 rounded away from zero, for b in -255 ... 255 and v in 0 ... 255.
inline int SignedCeil255(int b, int v)
{
    const int m = int(Ceil255(unsigned(b < 0 ? -b : b) * unsigned(v)));
    return b < 0 ? -m : m;
}

// d moved toward colour by coverage v (1 ... 255), products rounded up.
inline Pixel PenMix(Pixel d, Pixel colour, int v)
{
    const int da = int(A(d));
    Pixel r = Put(unsigned(da + SignedCeil255(255 - da, v)), 0);
    for (int c = 1; c < 4; ++c) {
        const int dc = int(Byte(d, c));
        r |= Put(unsigned(dc + SignedCeil255(int(Byte(colour, c)) - dc, v)), c);
    }
    return r;
}

template <class F>
void PenRows(Pixel* dst, const unsigned char* coverage, int w, int h, int dstGapBytes, int coverageGap, F fn)
{
    if (w < 1)
        return;
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < w; ++i)
            dst[i] = fn(dst[i], coverage[i]);
        dst += w + dstGapBytes / 4;
        coverage += w + coverageGap;
    }
}

} // namespace

void AeroPenP(Pixel* dst, Pixel colour, const unsigned char* coverage, int w, int opacity, int h, int dstGapBytes,
              int coverageGap)
{
    if (opacity >= 255) {
        PenRows(dst, coverage, w, h, dstGapBytes, coverageGap, [colour](Pixel d, int v) {
            return v == 0 ? d : (v == 255 ? colour : PenMix(d, colour, v));
        });
        return;
    }
    const unsigned op = unsigned(std::max(opacity, 0));
    PenRows(dst, coverage, w, h, dstGapBytes, coverageGap, [colour, op](Pixel d, int v) {
        return v == 0 ? d : PenMix(d, colour, int(Ceil255(unsigned(v) * op)));
    });
}

void AeroPenBehindP(Pixel* dst, Pixel colour, const unsigned char* coverage, int w, int opacity, int h,
                    int dstGapBytes, int coverageGap)
{
    const bool full = opacity >= 255;
    const unsigned op = unsigned(std::max(opacity, 0));
    PenRows(dst, coverage, w, h, dstGapBytes, coverageGap, [colour, full, op](Pixel d, int v) {
        const unsigned vv = full ? unsigned(v) : Div255(unsigned(v) * op);
        const unsigned k = Div255(vv * (255 - A(d)));
        if (k == 0)
            return d;
        if (k >= 255)
            return colour;
        Pixel r = Put(A(d) + k, 0);
        for (int c = 1; c < 4; ++c)
            r |= Put(Byte(d, c) + Div255(Byte(colour, c) * k), c);
        return r;
    });
}

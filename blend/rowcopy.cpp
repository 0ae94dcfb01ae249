// Copy-like and scaling row operations: copy, replace-set, fast over, density colour, fade.
#include "blend/blendpixels.h"

#include "blend/pixelmix.h"
#include "blend/pixelmix_avx2.h"
#include "blend/rowisa.h"
#include "blend/rowmath.h"
#include "blend/rowsimd.h"

#include <cstring>

using namespace nRowMath;
using nRowSimd::AlphaOf;
using nRowSimd::Rows;
using nRowSimd::Splat;
using nRowSimd::U16;

void BlendPixels_Copy(const Pixel* src, Pixel* dst, int n)
{
    // Tested first because a negative n turned into size_t would be a huge length. memmove lets
    // the two rows overlap.
    if (n >= 1)
        std::memmove(dst, src, size_t(n) * sizeof(Pixel));
}

void BlendPixels_Copy(const Pixel* src, Pixel* dst, int n, int opacity)
{
    if (n < 1)
        return;
    // Full strength needs no scaling and is a plain copy. A negative opacity reaches the scaled
    // path as 0.
    if (opacity >= 255)
        BlendPixels_Copy(src, dst, n);
    else
        ChangeDensitePixel(src, dst, n, 1, 0, 0, int(Opacity(opacity)));
}

// Scales all four source bytes by the destination's alpha and drops the destination's colour. A
// source byte of 200 over alpha 128 gives 25600 / 255, rounded to 100.
void BlendPixels_ReplaceSet(const Pixel* src, Pixel* dst, int n)
{
    // A zero source or a destination of alpha 0 comes out as 0 from the products.
    Rows(
        src, dst, n, [](U16 s, U16 d) { return nRowSimd::Div255(s * AlphaOf(d)); },
        [](Pixel s, Pixel d) {
            const int da = int(d & 0xffu);
            return PerByte(s, d, [da](int sx, int, int) { return Div255s(sx * da); });
        });
}

void BlendPixels_ReplaceSet(const Pixel* src, Pixel* dst, int n, int opacity)
{
    // Full strength is 256 here, not 255: with op 255 a destination alpha of 255 gives t = 65025
    // >> 8 = 254.
    const int op = int(Opacity(opacity));
    auto scalar = [op](Pixel s, Pixel d) {
        const int t = (int(d & 0xffu) * op) >> 8;
        return PerByte(s, d, [t](int sx, int, int) { return Div255s(sx * t); });
    };
    // Up to 256 the largest product is 255 * 256 = 65280, which a 16-bit lane holds; Splat would
    // also cut a larger op to its low 16 bits.
    if (op > 256) // out of the 16-bit range
        return RowApply(src, dst, n, scalar);
    Rows(
        src, dst, n,
        [o = Splat(unsigned(op))](U16 s, U16 d) { return nRowSimd::Div255(s * ((AlphaOf(d) * o) >> 8)); },
        scalar);
}

void BlendPixels_FastBlend(const Pixel* bottom, const Pixel* top, Pixel* out, int n)
{
    using namespace nRowSimd;
    // The AVX2 row returns how many leading pixels it has finished; the loops below carry on from
    // there, or from 0 at the other levels.
    int i = nRowIsa::Level() == nRowIsa::kAVX2 ? nPixelMixAvx2::FastBlendRow(bottom, top, out, n) : 0;
    for (; i + kStep <= n; i += kStep) {
        const Pair t = Load(top + i), b = Load(bottom + i);
        auto over = [](U16 tv, U16 bv) {
            const U16 ta = AlphaOf(tv);
            // A top alpha of 0 must pick the bottom outright: the weight 255 with a shift by 8
            // would turn a byte of 200 into 199.
            return Select(ta == 0, bv, tv + (((255 - ta) * bv) >> 8));
        };
        Store(out + i, over(t.lo, b.lo), over(t.hi, b.hi));
    }
    for (; i < n; ++i) {
        const Pixel t = top[i], b = bottom[i];
        const int k = 255 - int(t & 0xffu);
        const Pixel r = PerByte(t, b, [k](int tx, int bx, int) { return tx + ((k * bx) >> 8); });
        out[i] = (t & 0xffu) == 0 ? b : r;
    }
}

// Scales the colour by the source alpha and step, then lays it over the destination. With sA 128,
// step 256 and an opaque colour, level is 128, the scaled alpha 127 and k 128, so a destination
// alpha of 255 becomes 127 + 127 = 254.
void BlendPixels_DensityColor(const Pixel* src, Pixel* dst, int n, int step, Pixel colour)
{
    // The colour at level (sA * step) >> 8, computed per pixel rather than looked up.
    auto scalar = [step, colour](Pixel s, Pixel d) {
        const int sa = int(s & 0xffu);
        const int level = (sa * step) >> 8;
        const Pixel e = PerByte(colour, 0, [level](int cx, int, int) { return (cx * level) >> 8; });
        const int ea = int(e & 0xffu);
        const int k = 255 - ea;
        const Pixel r = PerByte(e, d, [k, ea](int ex, int dx, int c) {
            return c == 0 ? ea + ((k * dx) >> 8) : ((dx * k) >> 8) + ex;
        });
        return sa == 0 ? d : r;
    };
    if (step < 0 || step > 256) // out of the 16-bit range
        return RowApply(src, dst, n, scalar);
    // The finished pixels are stepped over, so that Rows below sees just the remainder, which may
    // be empty.
    if (nRowIsa::Level() == nRowIsa::kAVX2) {
        const int done = nPixelMixAvx2::DensityColorRow(src, dst, n, unsigned(step), colour);
        src += done;
        dst += done;
        n -= done;
    }
    using namespace nRowSimd;
    // The four colour bytes repeated for the two pixels of a vector, alpha first as Load lays them
    // out.
    U16 c = {};
    for (int i = 0; i < 8; ++i)
        c[i] = std::uint16_t(Byte(colour, i & 3));
    // Alpha and colour lanes follow one rule: ((d * k) >> 8) + e.
    Rows(
        src, dst, n,
        [c, st = Splat(unsigned(step))](U16 s, U16 d) {
            const U16 sa = AlphaOf(s);
            const U16 e = (c * ((sa * st) >> 8)) >> 8;
            // Without the select, a pixel with zero source alpha would still lose one from each
            // nonzero byte through the shift.
            return Select(sa == 0, d, ((d * (255 - AlphaOf(e))) >> 8) + e);
        },
        scalar);
}

void BlendPixels_Fade(Pixel* pixels, int n, unsigned short factor)
{
    // A factor above 255 leaves the row as it is, while 255 still scales: 200 becomes 199.
    if (n < 1 || factor > 255)
        return;
    if (factor == 0) {
        std::memset(pixels, 0, size_t(n) * sizeof(Pixel));
        return;
    }
    const int f = factor;
    // Source and destination may be the same row because each group is loaded before it is stored.
    Rows(
        pixels, pixels, n, [v = Splat(factor)](U16 p, U16) { return (p * v) >> 8; },
        [f](Pixel p, Pixel) { return PerByte(p, p, [f](int px, int, int) { return (px * f) >> 8; }); });
}

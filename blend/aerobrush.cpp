#include "blend/aerobrush.h"

#include "blend/pixelmix.h"
#include "blend/rowmath.h"
#include "blend/rowsimd.h"

using namespace nRowMath;

namespace {

// Full strength: alpha 0 keeps d, otherwise d = s + ceil(d * (255 - sA) / 255) per byte
// (alpha 255 thus copies s).
void OverRowFull(Pixel* dst, const Pixel* src, int n)
{
    using namespace nRowSimd;
    Rows(
        src, dst, n,
        [](U16 s, U16 d) {
            const U16 sa = AlphaOf(s);
            return Select(sa == 0, d, s + Ceil255(d * (255 - sa)));
        },
        [](Pixel s, Pixel d) {
            const unsigned k = 255 - (s & 0xffu);
            Pixel r = 0;
            for (int c = 0; c < 4; ++c)
                r |= Put(Byte(s, c) + Ceil255(Byte(d, c) * k), c);
            return (s & 0xffu) == 0 ? d : r;
        });
}

// Below full strength: the source scaled by op / 256, rounded products with d.
void OverRowOpacity(Pixel* dst, const Pixel* src, int n, unsigned op)
{
    using namespace nRowSimd;
    // The alpha lane's scaled source byte is a itself, so one rule serves all four bytes.
    Rows(
        src, dst, n,
        [o = Splat(op)](U16 s, U16 d) {
            const U16 k = 255 - ((AlphaOf(s) * o) >> 8);
            return Select(ZeroPixels(s), d, ((s * o) >> 8) + Div255(k * d));
        },
        [op](Pixel s, Pixel d) {
            const unsigned k = 255 - (((s & 0xffu) * op) >> 8);
            Pixel r = 0;
            for (int c = 0; c < 4; ++c)
                r |= Put(((Byte(s, c) * op) >> 8) + Div255(k * Byte(d, c)), c);
            return s == 0 ? d : r;
        });
}

} // namespace

void FoncAeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstGap, int srcGap)
{
    if (h < 1)
        return;
    unsigned op = opacity < 0 ? 0u : unsigned(opacity);
    for (int y = 0; y < h; ++y) {
        if (w >= 1) {
            if (op >= 255)
                OverRowFull(dst, src, w);
            else
                OverRowOpacity(dst, src, w, op);
        }
        dst += w + dstGap;
        src += w + srcGap;
    }
}

void cpu_AeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstGap, int srcGap)
{
    FoncAeroBrushRect(dst, src, w, h, opacity, dstGap, srcGap);
}

void AeroBrushRect(Pixel* dst, const Pixel* src, int w, int h, int opacity, int dstSkip, int srcSkip)
{
    cpu_AeroBrushRect(dst, src, w, h, opacity, dstSkip, srcSkip);
}

void AeroBrushP(Pixel* dst, const Pixel* src, int n, int opacity)
{
    FoncAeroBrushRect(dst, src, n, 1, opacity, 0, 0);
}

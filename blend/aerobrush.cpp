#include "blend/aerobrush.h"

#include "blend/pixelmix.h"
#include "blend/rowkernels.h"
#include "blend/rowmath.h"

using namespace nRowMath;

namespace {

// Full strength: alpha 0 keeps d, otherwise d = s + ceil(d * (255 - sA) / 255) per byte
// (alpha 255 thus copies s).
void OverRowFull(Pixel* dst, const Pixel* src, int n)
{
    if (nRowKernels::tRow k = nRowKernels::Kernel(nRowKernels::kBlendFull))
        return k(src, dst, n, 255);
    RowApply(src, dst, n, [](Pixel s, Pixel d) {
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
    if (nRowKernels::tRow k = nRowKernels::Kernel(nRowKernels::kBlendOp))
        return k(src, dst, n, int(op));
    // The alpha lane's scaled source byte is a itself, so one rule serves all four bytes.
    RowApply(src, dst, n, [op](Pixel s, Pixel d) {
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

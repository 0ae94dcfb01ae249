#include "blend/aerobrush.h"

#include "blend/pixelmix.h"
#include "blend/rowmath.h"

using namespace nRowMath;

namespace {

// Full strength: alpha 0 keeps d, otherwise d = s + ceil(d * (255 - sA) / 255) per byte
// (alpha 255 thus copies s).
void OverRowFull(Pixel* dst, const Pixel* src, int n)
{
    for (int i = 0; i < n; ++i) {
        Pixel s = src[i], d = dst[i];
        unsigned sa = s & 0xffu;
        unsigned k = 255 - sa;
        Pixel r = 0;
        for (int c = 0; c < 4; ++c)
            r |= Put(Byte(s, c) + Ceil255(Byte(d, c) * k), c);
        dst[i] = sa == 0 ? d : r;
    }
}

// Below full strength: the source scaled by op / 256, rounded products with d.
void OverRowOpacity(Pixel* dst, const Pixel* src, int n, unsigned op)
{
    for (int i = 0; i < n; ++i) {
        Pixel s = src[i], d = dst[i];
        unsigned a = ((s & 0xffu) * op) >> 8;
        unsigned k = 255 - a;
        Pixel r = Put(a + Div255(k * (d & 0xffu)), 0);
        for (int c = 1; c < 4; ++c)
            r |= Put(((Byte(s, c) * op) >> 8) + Div255(k * Byte(d, c)), c);
        dst[i] = s == 0 ? d : r;
    }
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

/*
 * Provides the source-over and mix row operations. Source-over is handed to AeroBrushP; the
 * in-place mix either copies or calls the three-buffer mix with dst as both second input and
 * output.
 */
#include "blend/blendpixels.h"

#include "blend/rowmath.h"
#include "blend/rowsimd.h"

#include <cstring>

using namespace nRowMath;

void BlendPixels_Blend(const Pixel* src, Pixel* dst, int n)
{
    BlendPixels_Blend(src, dst, n, 255);
}

void BlendPixels_Blend(const Pixel* src, Pixel* dst, int n, int opacity)
{
    AeroBrushP(dst, src, n, opacity);
}

void BlendPixels_Mix(const Pixel* a, const Pixel* b, Pixel* out, int n, int weight)
{
    if (n < 1)
        return;
    if (weight >= 0 && weight <= 256) {
        using namespace nRowSimd;
        // The two weights add up to 256, so a sum is at most 255 * 256 = 65280 and fits 16 bits.
        // With a 200, b 100 and weight 64: (100 * 192 + 200 * 64) >> 8 = 125.
        const unsigned t = unsigned(weight);
        const U16 vt = Splat(t), vu = Splat(256 - t);
        int i = 0;
        for (; i + kStep <= n; i += kStep) {
            const Pair pa = Load(a + i), pb = Load(b + i);
            Store(out + i, (pb.lo * vu + pa.lo * vt) >> 8, (pb.hi * vu + pa.hi * vt) >> 8);
        }
        for (; i < n; ++i) {
            Pixel pa = a[i], pb = b[i], r = 0;
            for (int c = 0; c < 4; ++c)
                r |= Put(Lerp8(Byte(pa, c), Byte(pb, c), t), c);
            out[i] = r;
        }
        return;
    }
    // Weights outside 0..256: the plain signed form.
    for (int i = 0; i < n; ++i) {
        Pixel pa = a[i], pb = b[i], r = 0;
        for (int c = 0; c < 4; ++c) {
            int x = int(Byte(pb, c)) + (((int(Byte(pa, c)) - int(Byte(pb, c))) * weight) >> 8);
            r |= Put(unsigned(x), c);
        }
        out[i] = r;
    }
}

void BlendPixels_Mix(const Pixel* src, Pixel* dst, int n, int weight)
{
    if (n < 1)
        return;
    // Through the formula, weight 255 would turn 255 over 0 into 254, so it is copied instead.
    if (weight > 254) {
        std::memmove(dst, src, size_t(n) * sizeof(Pixel));
        return;
    }
    BlendPixels_Mix(src, dst, dst, n, weight);
}

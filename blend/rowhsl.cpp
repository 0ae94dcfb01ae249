// Colorize and tint rows: hue (and saturation) of the source laid through HSL. The per-pixel
// rule below is the plain level; the vector kernels compute the same in four lanes.
#include "blend/blendpixels.h"

#include "blend/rowkernels.h"
#include "blend/rowmath.h"
#include "raster/hsl.h"

using namespace nRowMath;

namespace {

constexpr double kByteToUnit = 0.00392156862745098;

// The colour bytes un-premultiplied by alpha (kept to 8 bits) and converted to HSL.
// A grey colour keeps the hue it is given.
void ToHSL(Pixel p, double& h, double& s, double& l)
{
    const unsigned a = p & 0xffu;
    unsigned c[3];
    for (int i = 0; i < 3; ++i) {
        unsigned v = Byte(p, i + 1);
        c[i] = a == 255 ? v : ((v * 255) / a) & 0xffu;
    }
    RGB_to_HSL(c[0] * kByteToUnit, c[1] * kByteToUnit, c[2] * kByteToUnit, &h, &s, &l);
}

template <bool Colorize>
void HueRow(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (n < 1)
        return;
    if (nRowKernels::tRow k = nRowKernels::Kernel(Colorize ? nRowKernels::kColorize : nRowKernels::kTint))
        return k(src, dst, n, op);
    for (int i = 0; i < n; ++i) {
        const Pixel s = src[i], d = dst[i];
        const int sa = int(s & 0xffu), da = int(d & 0xffu);
        if (sa == 0 || da == 0)
            continue;
        double hs = 0, ss = 0, ls = 0;
        ToHSL(s, hs, ss, ls);
        if (ss == 0)
            continue;
        double hd = 0, sd = 0, ld = 0; // a grey destination brings hue 0
        ToHSL(d, hd, sd, ld);
        if (hd == hs && sd == ss)
            continue;
        const int w = (sa * op) >> 8;
        const double h = (hs * w + hd * (255 - w)) / 255;
        const double sat = Colorize ? (ss * w + sd * (255 - w)) / 255 : sd;
        double r = 0, g = 0, b = 0;
        HSL_to_RGB(h, sat, ld, &r, &g, &b);
        dst[i] = nPixel::Make(unsigned(da), unsigned(int(da * r)) & 0xffu, unsigned(int(da * g)) & 0xffu,
                              unsigned(int(da * b)) & 0xffu);
    }
}

} // namespace

void BlendPixels_Colorize(const Pixel* src, Pixel* dst, int n)
{
    HueRow<true>(src, dst, n, 256);
}

void BlendPixels_Colorize(const Pixel* src, Pixel* dst, int n, int opacity)
{
    HueRow<true>(src, dst, n, opacity);
}

void BlendPixels_Tint(const Pixel* src, Pixel* dst, int n)
{
    HueRow<false>(src, dst, n, 256);
}

void BlendPixels_Tint(const Pixel* src, Pixel* dst, int n, int opacity)
{
    HueRow<false>(src, dst, n, opacity);
}

// The arithmetic row modes: behind, erase, shade, light, add, sub, multiply, screen, replace.
// Each rule is written so that a pixel the mode skips (a zero source, a zero destination)
// comes out unchanged from the arithmetic itself; the vector kernels (blend/rowkernels.inc)
// follow the same rules without branches.
#include "blend/blendpixels.h"

#include "blend/rowkernels.h"
#include "blend/rowmath.h"

#include <algorithm>

using namespace nRowMath;

namespace {

inline int Alpha(Pixel p) { return int(p & 0xffu); }

// Runs the vector kernel of the level in use, or the per-pixel rule at the plain level.
template <class F>
inline void Dispatch(nRowKernels::eOp kernel, const Pixel* src, Pixel* dst, int n, int op, F rule)
{
    if (n < 1)
        return;
    if (nRowKernels::tRow k = nRowKernels::Kernel(kernel))
        k(src, dst, n, op);
    else
        RowApply(src, dst, n, rule);
}

} // namespace

void BlendPixels_Behind(const Pixel* src, Pixel* dst, int n)
{
    BlendPixels_Behind(src, dst, n, 256);
}

void BlendPixels_Behind(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op >= 255) {
        Dispatch(nRowKernels::kBehindFull, src, dst, n, op, [](Pixel s, Pixel d) {
            const int k = 255 - Alpha(d);
            Pixel r = PerByte(s, d, [k](int sx, int dx, int) { return dx + Div255s(sx * k); });
            return Alpha(d) == 0 ? s : r;
        });
    } else {
        // An opaque destination gets k = 0 and stays as it is.
        Dispatch(nRowKernels::kBehindOp, src, dst, n, op, [op](Pixel s, Pixel d) {
            const int k = Div255s((255 - Alpha(d)) * op) & 0xff;
            return PerByte(s, d, [k](int sx, int dx, int) { return dx + ((sx * k) >> 8); });
        });
    }
}

void BlendPixels_Erase(const Pixel* src, Pixel* dst, int n)
{
    Dispatch(nRowKernels::kEraseFull, src, dst, n, 256, [](Pixel s, Pixel d) {
        const int k = 255 - Alpha(s);
        return PerByte(s, d, [k](int, int dx, int) { return Div255s(dx * k); });
    });
}

void BlendPixels_Erase(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Erase(src, dst, n);
    Dispatch(nRowKernels::kEraseOp, src, dst, n, op, [op](Pixel s, Pixel d) {
        const int f = 256 - Div255s(Alpha(s) * op);
        return PerByte(s, d, [f](int, int dx, int) { return (f * dx) >> 8; });
    });
}

void BlendPixels_Shade(const Pixel* src, Pixel* dst, int n)
{
    Dispatch(nRowKernels::kShadeFull, src, dst, n, 256, [](Pixel s, Pixel d) {
        const int t = Alpha(s);
        return PerByte(s, d, [t](int, int dx, int c) { return c == 0 ? dx : std::max(0, dx - t); });
    });
}

void BlendPixels_Shade(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Shade(src, dst, n);
    Dispatch(nRowKernels::kShadeOp, src, dst, n, op, [op](Pixel s, Pixel d) {
        const int t = (Alpha(s) * op) >> 8;
        return PerByte(s, d, [t](int, int dx, int c) { return c == 0 ? dx : std::max(0, dx - t); });
    });
}

void BlendPixels_Light(const Pixel* src, Pixel* dst, int n)
{
    Dispatch(nRowKernels::kLightFull, src, dst, n, 256, [](Pixel s, Pixel d) {
        const int t = Alpha(s);
        return PerByte(s, d, [t](int, int dx, int) { return std::min(255, dx + t); });
    });
}

void BlendPixels_Light(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Light(src, dst, n);
    Dispatch(nRowKernels::kLightOp, src, dst, n, op, [op](Pixel s, Pixel d) {
        const int t = ((Alpha(s) * op) >> 8) & 0xff;
        return PerByte(s, d, [t](int, int dx, int) { return std::min(255, dx + t); });
    });
}

void BlendPixels_Add(const Pixel* src, Pixel* dst, int n)
{
    Dispatch(nRowKernels::kAddFull, src, dst, n, 256,
        [](Pixel s, Pixel d) { return PerByte(s, d, [](int sx, int dx, int) { return std::min(255, dx + sx); }); });
}

void BlendPixels_Add(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Add(src, dst, n);
    Dispatch(nRowKernels::kAddOp, src, dst, n, op, [op](Pixel s, Pixel d) {
        return PerByte(s, d, [op](int sx, int dx, int) { return std::min(255, dx + ((sx * op) >> 8)); });
    });
}

void BlendPixels_Sub(const Pixel* src, Pixel* dst, int n)
{
    // In signed lanes: d - (sA - s) lies within -255 ... 510.
    Dispatch(nRowKernels::kSubFull, src, dst, n, 256, [](Pixel s, Pixel d) {
        const int sa = Alpha(s);
        return PerByte(s, d, [sa](int sx, int dx, int c) { return c == 0 ? dx : std::max(0, dx - (sa - sx)); });
    });
}

void BlendPixels_Sub(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Sub(src, dst, n);
    Dispatch(nRowKernels::kSubOp, src, dst, n, op, [op](Pixel s, Pixel d) {
        const int sa = Alpha(s);
        return PerByte(
            s, d, [sa, op](int sx, int dx, int c) { return c == 0 ? dx : std::max(0, dx - (((sa - sx) * op) >> 8)); });
    });
}

void BlendPixels_Multiply(const Pixel* src, Pixel* dst, int n)
{
    Dispatch(nRowKernels::kMultiplyFull, src, dst, n, 256, [](Pixel s, Pixel d) {
        const int k = 255 - Alpha(s);
        return PerByte(s, d, [k](int sx, int dx, int) { return Div255s(sx * dx) + Div255s(dx * k); });
    });
}

void BlendPixels_Multiply(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Multiply(src, dst, n);
    Dispatch(nRowKernels::kMultiplyOp, src, dst, n, op, [op](Pixel s, Pixel d) {
        const int k = 255 - ((Alpha(s) * op) >> 8);
        return PerByte(s, d, [k, op](int sx, int dx, int) { return Div255s(((sx * op) >> 8) * dx) + Div255s(dx * k); });
    });
}

namespace {

// d_c + div255(a * div255(s_c * (dA - d_c))) for the colour bytes; alpha unchanged.
inline Pixel ScreenPixel(int a, Pixel s, Pixel d, int op)
{
    const int da = Alpha(d);
    return PerByte(s, d, [a, da, op](int sx, int dx, int c) {
        return c == 0 ? dx : dx + Div255s(a * Div255s(((sx * op) >> 8) * (da - dx)));
    });
}

} // namespace

void BlendPixels_Screen(const Pixel* src, Pixel* dst, int n)
{
    Dispatch(
        nRowKernels::kScreenFull, src, dst, n, 256, [](Pixel s, Pixel d) { return ScreenPixel(Alpha(s), s, d, 256); });
}

void BlendPixels_Screen(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Screen(src, dst, n);
    Dispatch(nRowKernels::kScreenOp, src, dst, n, op,
        [op](Pixel s, Pixel d) { return ScreenPixel((Alpha(s) * op) >> 8, s, d, op); });
}

namespace {

// The colour moved toward the source colour re-premultiplied by dA, by weight w.
// (s_c * dA * 256 / sA) >> 8 equals s_c * dA / sA; the quotient of two values below
// 65536 by a divisor of at most 255 truncates exactly in single precision, which lets
// the division vectorise. A weight of 0 (zero source alpha) leaves the pixel as it is.
inline Pixel ReplacePixel(Pixel s, Pixel d, int w)
{
    const int sa = Alpha(s), da = Alpha(d);
    const float divisor = float(sa < 1 ? 1 : sa);
    return PerByte(s, d, [w, da, divisor](int sx, int dx, int c) {
        if (c == 0)
            return dx;
        const int t = int(float(sx * da) / divisor);
        const int v = (t - dx) * w + 128;
        return dx + ((v + (v >> 8)) >> 8);
    });
}

} // namespace

void BlendPixels_Replace(const Pixel* src, Pixel* dst, int n)
{
    RowApply(src, dst, n, [](Pixel s, Pixel d) { return ReplacePixel(s, d, Alpha(s)); });
}

void BlendPixels_Replace(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Replace(src, dst, n);
    RowApply(src, dst, n, [op](Pixel s, Pixel d) {
        const int sa = Alpha(s);
        return ReplacePixel(s, d, Div255s(((op * sa) >> 8) * sa));
    });
}

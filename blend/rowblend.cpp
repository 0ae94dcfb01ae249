// The arithmetic row modes: behind, erase, shade, light, add, sub, multiply, screen, replace.
// Each rule is written so that a pixel the mode skips (a zero source, a zero destination)
// comes out unchanged from the arithmetic itself; the loops then run without branches.
#include "blend/blendpixels.h"

#include "blend/rowmath.h"
#include "blend/rowsimd.h"

#include <algorithm>

using namespace nRowMath;
using nRowSimd::AlphaLanes;
using nRowSimd::AlphaOf;
using nRowSimd::I16;
using nRowSimd::Rows;
using nRowSimd::Splat;
using nRowSimd::U16;

namespace {

inline int Alpha(Pixel p) { return int(p & 0xffu); }

inline U16 VDiv255(U16 v) { return nRowSimd::Div255(v); }
inline U16 VMin(U16 a, U16 b) { return nRowSimd::Min(a, b); }
inline U16 VSelect(I16 m, U16 a, U16 b) { return nRowSimd::Select(m, a, b); }
// The colour lanes of v (alpha lanes 0).
inline U16 ColourLanes(U16 v) { return (U16)(~AlphaLanes() & (I16)v); }

} // namespace

void BlendPixels_Behind(const Pixel* src, Pixel* dst, int n)
{
    BlendPixels_Behind(src, dst, n, 256);
}

void BlendPixels_Behind(const Pixel* src, Pixel* dst, int n, int opacity)
{
    if (n < 1)
        return;
    const int op = int(Opacity(opacity));
    if (op >= 255) {
        Rows(
            src, dst, n,
            [](U16 s, U16 d) {
                const U16 da = AlphaOf(d);
                return VSelect(da == 0, s, d + VDiv255(s * (255 - da)));
            },
            [](Pixel s, Pixel d) {
                const int k = 255 - Alpha(d);
                Pixel r = PerByte(s, d, [k](int sx, int dx, int) { return dx + Div255s(sx * k); });
                return Alpha(d) == 0 ? s : r;
            });
    } else {
        // An opaque destination gets k = 0 and stays as it is.
        Rows(
            src, dst, n,
            [o = Splat(unsigned(op))](U16 s, U16 d) {
                const U16 k = VDiv255((255 - AlphaOf(d)) * o);
                return d + ((s * k) >> 8);
            },
            [op](Pixel s, Pixel d) {
                const int k = Div255s((255 - Alpha(d)) * op) & 0xff;
                return PerByte(s, d, [k](int sx, int dx, int) { return dx + ((sx * k) >> 8); });
            });
    }
}

void BlendPixels_Erase(const Pixel* src, Pixel* dst, int n)
{
    Rows(
        src, dst, n, [](U16 s, U16 d) { return VDiv255(d * (255 - AlphaOf(s))); },
        [](Pixel s, Pixel d) {
            const int k = 255 - Alpha(s);
            return PerByte(s, d, [k](int, int dx, int) { return Div255s(dx * k); });
        });
}

void BlendPixels_Erase(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Erase(src, dst, n);
    Rows(
        src, dst, n,
        [o = Splat(unsigned(op))](U16 s, U16 d) { return ((256 - VDiv255(AlphaOf(s) * o)) * d) >> 8; },
        [op](Pixel s, Pixel d) {
            const int f = 256 - Div255s(Alpha(s) * op);
            return PerByte(s, d, [f](int, int dx, int) { return (f * dx) >> 8; });
        });
}

void BlendPixels_Shade(const Pixel* src, Pixel* dst, int n)
{
    Rows(
        src, dst, n, [](U16 s, U16 d) { return d - VMin(d, ColourLanes(AlphaOf(s))); },
        [](Pixel s, Pixel d) {
            const int t = Alpha(s);
            return PerByte(s, d, [t](int, int dx, int c) { return c == 0 ? dx : std::max(0, dx - t); });
        });
}

void BlendPixels_Shade(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Shade(src, dst, n);
    Rows(
        src, dst, n,
        [o = Splat(unsigned(op))](U16 s, U16 d) { return d - VMin(d, ColourLanes((AlphaOf(s) * o) >> 8)); },
        [op](Pixel s, Pixel d) {
            const int t = (Alpha(s) * op) >> 8;
            return PerByte(s, d, [t](int, int dx, int c) { return c == 0 ? dx : std::max(0, dx - t); });
        });
}

void BlendPixels_Light(const Pixel* src, Pixel* dst, int n)
{
    Rows(
        src, dst, n, [](U16 s, U16 d) { return VMin(Splat(255), d + AlphaOf(s)); },
        [](Pixel s, Pixel d) {
            const int t = Alpha(s);
            return PerByte(s, d, [t](int, int dx, int) { return std::min(255, dx + t); });
        });
}

void BlendPixels_Light(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Light(src, dst, n);
    Rows(
        src, dst, n,
        [o = Splat(unsigned(op))](U16 s, U16 d) { return VMin(Splat(255), d + ((AlphaOf(s) * o) >> 8)); },
        [op](Pixel s, Pixel d) {
            const int t = ((Alpha(s) * op) >> 8) & 0xff;
            return PerByte(s, d, [t](int, int dx, int) { return std::min(255, dx + t); });
        });
}

void BlendPixels_Add(const Pixel* src, Pixel* dst, int n)
{
    Rows(
        src, dst, n, [](U16 s, U16 d) { return VMin(Splat(255), d + s); },
        [](Pixel s, Pixel d) {
            return PerByte(s, d, [](int sx, int dx, int) { return std::min(255, dx + sx); });
        });
}

void BlendPixels_Add(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Add(src, dst, n);
    Rows(
        src, dst, n, [o = Splat(unsigned(op))](U16 s, U16 d) { return VMin(Splat(255), d + ((s * o) >> 8)); },
        [op](Pixel s, Pixel d) {
            return PerByte(s, d, [op](int sx, int dx, int) { return std::min(255, dx + ((sx * op) >> 8)); });
        });
}

void BlendPixels_Sub(const Pixel* src, Pixel* dst, int n)
{
    // In signed lanes: d - (sA - s) lies within -255 ... 510.
    Rows(
        src, dst, n,
        [](U16 s, U16 d) {
            const I16 r = (I16)d - (I16)ColourLanes(AlphaOf(s) - s);
            return (U16)(r > 0 ? r : 0);
        },
        [](Pixel s, Pixel d) {
            const int sa = Alpha(s);
            return PerByte(s, d, [sa](int sx, int dx, int c) { return c == 0 ? dx : std::max(0, dx - (sa - sx)); });
        });
}

void BlendPixels_Sub(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Sub(src, dst, n);
    Rows(
        src, dst, n,
        [op](U16 s, U16 d) {
            const I16 r = (I16)d - nRowSimd::MulShift8s((I16)ColourLanes(AlphaOf(s) - s), unsigned(op));
            return (U16)(r > 0 ? r : 0);
        },
        [op](Pixel s, Pixel d) {
            const int sa = Alpha(s);
            return PerByte(s, d, [sa, op](int sx, int dx, int c) {
                return c == 0 ? dx : std::max(0, dx - (((sa - sx) * op) >> 8));
            });
        });
}

void BlendPixels_Multiply(const Pixel* src, Pixel* dst, int n)
{
    Rows(
        src, dst, n, [](U16 s, U16 d) { return VDiv255(s * d) + VDiv255(d * (255 - AlphaOf(s))); },
        [](Pixel s, Pixel d) {
            const int k = 255 - Alpha(s);
            return PerByte(s, d, [k](int sx, int dx, int) { return Div255s(sx * dx) + Div255s(dx * k); });
        });
}

void BlendPixels_Multiply(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Multiply(src, dst, n);
    Rows(
        src, dst, n,
        [o = Splat(unsigned(op))](U16 s, U16 d) {
            return VDiv255(((s * o) >> 8) * d) + VDiv255(d * (255 - ((AlphaOf(s) * o) >> 8)));
        },
        [op](Pixel s, Pixel d) {
            const int k = 255 - ((Alpha(s) * op) >> 8);
            return PerByte(s, d, [k, op](int sx, int dx, int) {
                return Div255s(((sx * op) >> 8) * dx) + Div255s(dx * k);
            });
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

// The same on vectors: a and s are the (scaled) source alpha and bytes.
inline U16 ScreenVec(U16 a, U16 s, U16 d)
{
    const I16 e = (I16)AlphaOf(d) - (I16)d;
    const I16 add = nRowSimd::MulDiv255s(a, nRowSimd::MulDiv255s(s, e));
    return (U16)((I16)d + (I16)ColourLanes((U16)add));
}

void BlendPixels_Screen(const Pixel* src, Pixel* dst, int n)
{
    Rows(
        src, dst, n, [](U16 s, U16 d) { return ScreenVec(AlphaOf(s), s, d); },
        [](Pixel s, Pixel d) { return ScreenPixel(Alpha(s), s, d, 256); });
}

void BlendPixels_Screen(const Pixel* src, Pixel* dst, int n, int opacity)
{
    const int op = int(Opacity(opacity));
    if (op > 254)
        return BlendPixels_Screen(src, dst, n);
    Rows(
        src, dst, n,
        [o = Splat(unsigned(op))](U16 s, U16 d) {
            const U16 sc = (s * o) >> 8;
            return ScreenVec(AlphaOf(sc), sc, d);
        },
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

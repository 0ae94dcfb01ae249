/*
 * Blends a rectangle of a brush bitmap onto the page of a ToolContext, with a kernel chosen by
 * mode. A caller gets the kernel from GetFoncBlendII or GetFoncBlendIIEx and passes it to
 * ClipBlendImageImage, which trims the rectangle to the page; the kernels themselves do no
 * clipping. Each kernel runs its pixel rule through EachRow, which lines up the page with the undo
 * image, stencil and paper. Pixels hold alpha in byte 0 and premultiplied colour in bytes 1 to 3,
 * and the formulas rely on no colour byte exceeding its alpha.
 */
#include "blend/imageblend.h"

#include "blend/pixelmix.h"
#include "blend/rowmath.h"
#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/hsl.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdint>

using namespace nRowMath;

namespace {

inline int A(Pixel p) { return int(p & 0xffu); }
inline int B(Pixel p, int c) { return int(Byte(p, c)); }

inline Pixel Make4(int a, int r, int g, int b)
{
    return Put(unsigned(a), 0) | Put(unsigned(r), 1) | Put(unsigned(g), 2) | Put(unsigned(b), 3);
}

// One row of a kernel call: brush, page, undo, stencil and paper at the row's first pixel.
struct Row {
    const Pixel* s;
    Pixel* d;
    const Pixel* u;
    const std::uint8_t* st; // null without a stencil
    const std::uint8_t* pp; // null without paper
};

// Calls rowFn(row) for every row of the rectangle that is not a protected field line.
template <class F>
void EachRow(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, F rowFn)
{
    if (w < 1)
        return;
    // Page, undo image, stencil and paper are all addressed with this one stride, so they must
    // share the page's width; the brush uses its own. Coordinates must not be negative here, as
    // they are cast to size_t.
    const std::size_t stride = std::size_t(ctx->Width);
    for (int j = 0; j < h; ++j) {
        if (TCIsLineProtected(ctx, y + j))
            continue;
        const std::size_t at = std::size_t(y + j) * stride + std::size_t(x);
        Row r;
        r.s = brush->pixels + std::size_t(sy + j) * std::size_t(brush->width) + std::size_t(sx);
        r.d = ctx->Image->pixels + at;
        r.u = ctx->UndoImage ? ctx->UndoImage->pixels + at : nullptr;
        r.st = ctx->Stencil ? ctx->Stencil->samples + at : nullptr;
        r.pp = ctx->Paper ? ctx->Paper->samples + at : nullptr;
        rowFn(r);
    }
}

inline bool Weighted(const ToolContext* ctx) { return ctx->Stencil || ctx->Paper; }

// g = power x stencil/255 x paper/255, in the order the weighted paths compute it.
inline double Weight(const Row& r, int i, double power)
{
    // 65025 is 255 * 255. Stencil 51 with paper 255 at power 1 gives 51 * 255 / 65025 = 0.2. Full
    // samples at power 1 give exactly 1, which the kernels' tests for 1 and 255 depend on.
    if (r.st && r.pp)
        return double(int(r.pp[i]) * int(r.st[i])) * power / 65025.0;
    if (r.st)
        return r.st[i] * power / 255.0;
    if (r.pp)
        return r.pp[i] * 255.0 * power / 65025.0;
    return power;
}

// Power 1 becomes 256 and 0.5 becomes 128; the fraction is cut off, so 0.999 gives 255.
inline int Op(double power) { return int(power * 256); }

} // namespace

void ClipBlendImageImage(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                         double power, BlendIIFunc kernel)
{
    // GetFoncBlendIIEx returns null for a mode it lacks when fallback is 0; such a call paints
    // nothing.
    if (!kernel)
        return;
    // Right and bottom are trimmed while x and y still hold the caller's values. With page width
    // 100, x -10 and w 130, cw is 110 here; the left trim then makes it 100, moves sx on by 10 and
    // sets x to 0. The brush's own bounds are not checked, so its rectangle must lie inside the
    // bitmap.
    int cw = x + w > ctx->Width ? ctx->Width - x : w;
    int ch = y + h > ctx->Height ? ctx->Height - y : h;
    if (x < 0) {
        cw += x;
        sx -= x;
        x = 0;
    }
    if (y < 0) {
        ch += y;
        sy -= y;
        y = 0;
    }
    if (cw < 1 || ch < 1)
        return;
    kernel(brush, sx, sy, ctx, x, y, cw, ch, power);
}

BlendIIFunc GetFoncBlendIIEx(int mode, int fallback)
{
    // The numbers up to 25 agree with nDrawMode, so 23, its kCopy, restores from the undo image;
    // 34 lies outside that list.
    switch (mode) {
    case 0: return Blend16Color;
    case 2: return Blend16Behind;
    case 3: return Blend16Light;
    case 4: return Blend16Shade;
    case 6: return Blend16Erase;
    case 7: return Blend16Hue;
    case 8: return Blend16HueSat;
    case 21: return Blend16Add;
    case 22: return Blend16Sub;
    case 23: return Blend16Undo;
    case 24: return Blend16Multiply;
    case 25: return Blend16Screen;
    case 34: return Blend16RGBAStamp;
    default: return fallback ? Blend16Color : nullptr;
    }
}

BlendIIFunc GetFoncBlendII(int mode)
{
    return GetFoncBlendIIEx(mode, 1);
}

void Blend16Color(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    // Handing over one row per call lets EachRow leave out protected lines, and makes both skips
    // 0.
    if (!Weighted(ctx)) {
        const int op = Op(power);
        EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) { FoncAeroBrushRect(r.d, r.s, w, 1, op, 0, 0); });
        return;
    }
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const Pixel s = r.s[i];
            const int sa = A(s);
            const double g = Weight(r, i, power);
            if (sa == 0 || g == 0)
                continue;
            const double a = sa * g;
            if (a == 255) {
                r.d[i] = s;
                continue;
            }
            const Pixel d = r.d[i];
            // Source over: the brush is weighted by g, the page by k. With g 0.5, an opaque brush
            // byte 200 over an opaque page byte 100 gives k 0.5 and int(50 + 100) = 150.
            const double k = 1 - a / 255;
            if (g != 1)
                r.d[i] = Make4(int(a + k * A(d)), int(B(d, 1) * k + B(s, 1) * g), int(B(d, 2) * k + B(s, 2) * g),
                               int(B(d, 3) * k + B(s, 3) * g));
            else
                r.d[i] = Make4(int(k * A(d)) + sa, int(B(d, 1) * k) + B(s, 1), int(B(d, 2) * k) + B(s, 2),
                               int(B(d, 3) * k) + B(s, 3));
        }
    });
}

void Blend16Behind(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    const bool weighted = Weighted(ctx);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const Pixel d = r.d[i];
            const int da = A(d);
            if (da == 255)
                continue;
            // k is the share of the brush that fits into the coverage still free. Page alpha 204
            // at power 1 gives 51 / 255 = 0.2, so brush alpha 255 adds 51 and fills the pixel to
            // 255. The page's own bytes are not reduced.
            const double k = (255 - da) * (weighted ? Weight(r, i, power) : power) / 255;
            if (k == 0)
                continue;
            const Pixel s = r.s[i];
            if (weighted && k == 1) {
                r.d[i] = s;
                continue;
            }
            r.d[i] = Make4(da + int(A(s) * k), B(d, 1) + int(B(s, 1) * k), B(d, 2) + int(B(s, 2) * k),
                           B(d, 3) + int(B(s, 3) * k));
        }
    });
}

void Blend16Erase(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    const bool weighted = Weighted(ctx);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const int sa = A(r.s[i]);
            if (sa == 0)
                continue;
            // The brush's colour plays no part. All four bytes shrink by the same k, which keeps
            // colour within alpha: brush alpha 51 at power 1 gives k 0.8, and a page byte 200
            // becomes 160.
            const double k = 1 - sa * (weighted ? Weight(r, i, power) : power) / 255;
            if (k == 0) {
                r.d[i] = 0;
                continue;
            }
            const Pixel d = r.d[i];
            r.d[i] = Make4(int(A(d) * k), int(B(d, 1) * k), int(B(d, 2) * k), int(B(d, 3) * k));
        }
    });
}

void Blend16Undo(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    // Without an undo image r.u is null in every row, so this must come before any pixel is read.
    if (!ctx->UndoImage)
        return;
    const bool weighted = Weighted(ctx);
    const int op = Op(power);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const int sa = A(r.s[i]);
            if (sa == 0)
                continue;
            const Pixel d = r.d[i], u = r.u[i];
            Pixel out = 0;
            if (!weighted) {
                // The brush's alpha is the mask and its colour is unused. At power 1, op is 256
                // and wt equals sa; at 0.5, alpha 255 gives (128 * 255) >> 8 = 127.
                const int wt = (op * sa) >> 8;
                for (int c = 0; c < 4; ++c)
                    out |= Put(unsigned(B(d, c) + Div255s((B(u, c) - B(d, c)) * wt)), c);
            } else {
                // Here wt is a fraction of 1: alpha 255 at weight 0.5 takes a page byte 100
                // halfway to a saved 200, giving 150.
                const double wt = sa * Weight(r, i, power) / 255;
                if (wt == 0)
                    continue;
                for (int c = 0; c < 4; ++c)
                    out |= Put(unsigned(B(d, c) + int((B(u, c) - B(d, c)) * wt)), c);
            }
            r.d[i] = out;
        }
    });
}

void Blend16Add(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    const bool weighted = Weighted(ctx);
    const int op = Op(power);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const Pixel s = r.s[i];
            if (A(s) == 0)
                continue;
            const Pixel d = r.d[i];
            Pixel out = 0;
            if (!weighted) {
                // The page's alpha scales the amount on this path, so a page pixel with alpha 0
                // stays as it is; the stencil and paper path weighs the brush by g alone.
                const int wt = (op * A(d)) >> 8;
                for (int c = 0; c < 4; ++c)
                    out |= Put(unsigned(std::min(255, B(d, c) + Div255s(B(s, c) * wt))), c);
            } else {
                const double g = Weight(r, i, power);
                if (g == 0)
                    continue;
                for (int c = 0; c < 4; ++c)
                    out |= Put(unsigned(std::min(255, B(d, c) + int(B(s, c) * g))), c);
            }
            r.d[i] = out;
        }
    });
}

void Blend16Light(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    const bool weighted = Weighted(ctx);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const int sa = A(r.s[i]);
            if (sa == 0)
                continue;
            const Pixel d = r.d[i];
            int t;
            if (!weighted) {
                // One amount is added to all four bytes, so the pixel gains coverage too. Brush
                // alpha 100 on page alpha 128 at power 1 gives int(50.2) = 50: a byte 180 becomes
                // 230, and 230 stops at 255.
                t = int(A(d) * (power / 255) * sa);
            } else {
                const double g = Weight(r, i, power);
                if (g == 0)
                    continue;
                t = Div255s(int(g * sa) * A(d));
            }
            Pixel out = 0;
            for (int c = 0; c < 4; ++c)
                out |= Put(unsigned(std::min(255, B(d, c) + t)), c);
            r.d[i] = out;
        }
    });
}

void Blend16Sub(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    const int op = Op(power);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const Pixel s = r.s[i];
            const int sa = A(s);
            if (sa == 0)
                continue;
            const Pixel d = r.d[i];
            // The weight is built in whole numbers: power and page alpha first, then stencil, then
            // paper.
            int wt = (op * A(d)) >> 8;
            if (r.st)
                wt = Div255s(wt * r.st[i]);
            if (r.pp)
                wt = Div255s(wt * r.pp[i]);
            if (wt == 0)
                continue;
            Pixel out = d & 0xffu;
            // sa - B(s, c) is the darkness of the premultiplied brush colour: white equals its
            // alpha and subtracts nothing, black subtracts the most. Alpha is kept, and the floor
            // of 0 stops a byte from wrapping.
            for (int c = 1; c < 4; ++c)
                out |= Put(unsigned(std::max(0, B(d, c) - Div255s((sa - B(s, c)) * wt))), c);
            r.d[i] = out;
        }
    });
}

void Blend16Shade(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    const bool weighted = Weighted(ctx);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const int sa = A(r.s[i]);
            if (sa == 0)
                continue;
            const Pixel d = r.d[i];
            int t;
            if (!weighted) {
                // The brush's alpha alone sets the amount, the same for the three colour bytes.
                // Alpha 100 on page alpha 128 at power 1 takes off int(50.2) = 50, so a byte 30
                // stops at 0.
                t = int(sa * A(d) * power / 255);
            } else {
                const double g = Weight(r, i, power);
                if (g == 0)
                    continue;
                t = int(g * sa);
            }
            Pixel out = d & 0xffu;
            for (int c = 1; c < 4; ++c)
                out |= Put(unsigned(std::max(0, B(d, c) - t)), c);
            r.d[i] = out;
        }
    });
}

void Blend16RGBAStamp(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                      double power)
{
    const bool weighted = Weighted(ctx);
    // The brush serves only as a mask; the colour comes from the pen, read once for the whole
    // call.
    const Pixel pen = ctx->PenA();
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const int sa = A(r.s[i]);
            if (sa == 0)
                continue;
            const Pixel d = r.d[i];
            const int da = A(d);
            Pixel out;
            if (!weighted) {
                const double wt = sa * power / 255;
                if (wt == 1) {
                    r.d[i] = pen;
                    continue;
                }
                // Alpha climbs toward 255 while colour heads for the pen. With wt 0.5, page alpha
                // 100 becomes 100 + int(77.5) = 177, and a byte 100 under pen byte 200 becomes
                // 150.
                out = Put(unsigned(da + int(wt * (255 - da))), 0);
                for (int c = 1; c < 4; ++c)
                    out |= Put(unsigned(B(d, c) + int((B(pen, c) - B(d, c)) * wt)), c);
            } else {
                const int w8 = int(sa * Weight(r, i, power));
                if (w8 == 255) {
                    r.d[i] = pen;
                    continue;
                }
                if (w8 == 0)
                    continue;
                out = Put(unsigned(da + Div255s(w8 * (255 - da))), 0);
                for (int c = 1; c < 4; ++c)
                    out |= Put(unsigned(B(d, c) + Div255s((B(pen, c) - B(d, c)) * w8)), c);
            }
            r.d[i] = out;
        }
    });
}

namespace {

// Multiply (true) and screen (false) with the brush colour un-premultiplied.
template <bool Multiply>
void MultiplyOrScreen(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                      double power)
{
    const bool weighted = Weighted(ctx);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const Pixel s = r.s[i], d = r.d[i];
            const int sa = A(s), da = A(d);
            if (sa == 0 || da == 0)
                continue;
            double f;
            if (!weighted) {
                f = sa * power / 65025;
            } else {
                const double g = Weight(r, i, power);
                if (g == 0)
                    continue;
                f = g * sa / 65025;
            }
            Pixel out = d & 0xffu;
            for (int c = 1; c < 4; ++c) {
                // Undoes the premultiplication: byte 64 under alpha 128 gives int(127.5) = 127.
                // The skip above keeps sa from being 0 here.
                const int sc = sa == 255 ? B(s, c) : int(B(s, c) * (255.0 / sa)) & 0xff;
                const int dc = B(d, c);
                // With opaque pixels at power 1, f is 1 / 255. Page byte 200 and brush byte 100
                // multiply to 200 + int(-121.6) = 79 and screen to 200 + int(21.6) = 221. Screen
                // closes the gap to da, not to 255, so colour stays within the kept alpha.
                const int v = Multiply ? dc + int(dc * (sc - 255) * f) : dc + int((da - dc) * sc * f);
                out |= Put(unsigned(v), c);
            }
            r.d[i] = out;
        }
    });
}

} // namespace

void Blend16Multiply(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                     double power)
{
    MultiplyOrScreen<true>(brush, sx, sy, ctx, x, y, w, h, power);
}

void Blend16Screen(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    MultiplyOrScreen<false>(brush, sx, sy, ctx, x, y, w, h, power);
}

namespace {

// d moved toward the target t by w8 (0 ... 254) in its colour bytes; alpha kept.
inline Pixel TowardColour(Pixel d, Pixel t, int w8)
{
    Pixel out = d & 0xffu;
    for (int c = 1; c < 4; ++c)
        out |= Put(unsigned(B(d, c) + Div255s((B(t, c) - B(d, c)) * w8)), c);
    return out;
}

// The page pixel with the brush's hue: the page's largest and smallest colour bytes laid
// into the brush's channel order.
Pixel HueTarget(Pixel s, Pixel d)
{
    const int sv[3] = {B(s, 1), B(s, 2), B(s, 3)};
    const int dv[3] = {B(d, 1), B(d, 2), B(d, 3)};
    const int dmax = std::max({dv[0], dv[1], dv[2]}), dmin = std::min({dv[0], dv[1], dv[2]});
    int hi = 0;
    for (int c = 1; c < 3; ++c)
        if (sv[c] > sv[hi])
            hi = c;
    const int o1 = hi == 0 ? 1 : 0, o2 = hi == 2 ? 1 : 2;
    const int lo = sv[o2] < sv[o1] ? o2 : o1;
    // The three channel indices add up to 3, so this is the one left over.
    const int mid = 3 - hi - lo;
    const int smax = sv[hi], smin = sv[lo];
    // A grey brush has no hue to give and a grey page none to change. Leaving here also keeps the
    // divisor below from being 0.
    if (smax == smin || dmax == dmin)
        return d;
    int t[3];
    t[hi] = dmax;
    t[lo] = dmin;
    // Brush 200, 100, 50 on page 60, 120, 180: hi gets 180, lo gets 60 and mid gets 60 + 120 * 50
    // / 150 = 100, so the pixel becomes 180, 100, 60. The brush's alpha cancels out of the ratio
    // apart from rounding, so its bytes are used as they are.
    t[mid] = dmin + (dmax - dmin) * (sv[mid] - smin) / (smax - smin);
    return Make4(A(d), t[0], t[1], t[2]);
}

} // namespace

void Blend16Hue(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power)
{
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const Pixel s = r.s[i], d = r.d[i];
            const int sa = A(s);
            if (sa == 0 || A(d) == 0)
                continue;
            const double g = Weight(r, i, power);
            if (g == 0)
                continue;
            const Pixel t = HueTarget(s, d);
            const double wt = sa * g;
            // A weight below 255 is cut to a whole number of at most 254, as TowardColour expects;
            // at 255 the target is stored directly.
            r.d[i] = wt == 255 ? t : TowardColour(d, t, int(wt));
        }
    });
}

void Blend16HueSat(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                   double power)
{
    const float fpower = float(power);
    EachRow(brush, sx, sy, ctx, x, y, w, h, [&](const Row& r) {
        for (int i = 0; i < w; ++i) {
            const Pixel s = r.s[i], d = r.d[i];
            const int sa = A(s), da = A(d);
            if (sa == 0 || da == 0)
                continue;
            // Without stencil and paper, 255 * 0.003921569 is about 1 and leaves the power alone.
            const float f = (r.st ? float(r.st[i]) : 255.0f) * (r.pp ? float(r.pp[i]) * 1.53787e-05f : 0.003921569f) *
                            fpower;
            if (f == 0)
                continue;
            // The HSL conversion works on colour from 0 to 1, so each premultiplied byte is
            // divided by its own pixel's alpha.
            const double is = 1.0 / sa, id = 1.0 / da;
            double hs = 0, ss = 0, ls = 0;
            RGB_to_HSL(B(s, 1) * is, B(s, 2) * is, B(s, 3) * is, &hs, &ss, &ls);
            Pixel t = d;
            // A brush colour of saturation 0 has no hue, so t stays the page pixel.
            if (ss != 0) {
                double hd = 0, sd = 0, ld = 0;
                RGB_to_HSL(B(d, 1) * id, B(d, 2) * id, B(d, 3) * id, &hd, &sd, &ld);
                // A pixel that already has the brush's hue and saturation is spared the rounding
                // of a trip through HSL.
                if (!(hd == hs && sd == ss)) {
                    double cr = 0, cg = 0, cb = 0;
                    HSL_to_RGB(hs, ss, ld, &cr, &cg, &cb);
                    // Multiplying by da premultiplies the new colour again for the page's alpha.
                    t = Make4(da, int(da * cr), int(da * cg), int(da * cb));
                }
            }
            const float wt = float(sa) * f;
            r.d[i] = wt == 255 ? t : TowardColour(d, t, int(wt));
        }
    });
}

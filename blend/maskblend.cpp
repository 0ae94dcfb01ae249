/*
 * Combines the 16-bit samples of a dab, or the alpha of an image, with the stroke mask in place,
 * row by row. A kernel can be picked by mode number; for dabs, ClipBlendMasks trims the rectangle
 * before calling it. Whole-sample kernels walk their rows through EachMaskRow, resampling ones
 * through ResampleRows and Bilerp, and image ones through EachImageSample. These walkers do
 * nothing without a stroke mask, and they trust the caller to keep the rectangle inside it. A
 * source value of 0 leaves the mask sample as it was.
 */
#include "blend/maskblend.h"

#include "blend/blendloglut.h"
#include "blend/paperrelief.h"
#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// v / 255 rounded, without a division: 255 * 255 gives 255. With a 16-bit factor it can land one
// lower: 255 * 65535 gives 65534.
inline unsigned Div255Wide(unsigned v)
{
    const unsigned t = v + 128;
    return (t + (t >> 8)) >> 8;
}

// Row j of the stroke mask from column X, and of the paper (null without one).
struct Target {
    std::uint16_t* mask;
    int maskStride;
    const std::uint8_t* paper;
    int paperStride;

    // Reads StrokeMask at once, so it must be tested for null first; the sample pointers are
    // borrowed from the context.
    Target(const ToolContext* ctx)
        : mask(ctx->StrokeMask->samples), maskStride(ctx->StrokeMask->width),
          paper(ctx->Paper ? ctx->Paper->samples : nullptr), paperStride(ctx->Paper ? ctx->Paper->width : 0)
    {
    }
    std::uint16_t* MaskRow(int X, int Y) const { return mask + std::size_t(Y) * maskStride + X; }
    const std::uint8_t* PaperRow(int X, int Y) const
    {
        // The paper is read at the mask's own coordinates without wrapping, so it must cover the
        // rectangle.
        return paper ? paper + std::size_t(Y) * paperStride + X : nullptr;
    }
};

inline const std::uint16_t* DabRow(const MaskBlock* dab, int sx, int sy)
{
    return dab->samples + std::size_t(sy) * dab->width + sx;
}

// fn(dabRow, maskRow, paperRow) for every row of an unresampled stamp.
template <class F>
void EachMaskRow(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int h, F fn)
{
    if (!ctx->StrokeMask)
        return;
    const Target t(ctx);
    // Only whole positions count here: the fraction of x and y is dropped.
    const int X = int(x), Y = int(y);
    for (int j = 0; j < h; ++j)
        fn(DabRow(dab, sx, sy + j), t.MaskRow(X, Y + j), t.PaperRow(X, Y + j));
}

// Strength as a 15-bit fraction: 1.0 becomes 32768 and 0.5 becomes 16384, undone by >> 15 after
// the product. It is 64-bit because 65535 * 32768 only just fits a signed int, and a larger power
// would not.
inline std::int64_t Fixed(double power) { return std::int64_t(power * 32768); }

} // namespace

void ClipBlendMasks(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                    double power, BlendMMFunc kernel)
{
    if (!kernel)
        return;
    // The limits are the context's size, while the kernels step by the mask's own width, so the
    // mask must be at least this large.
    const int W = ctx->Width, H = ctx->Height;
    const int X = int(x), Y = int(y);
    // The right and bottom edges go first: they need X + w with the original w, which the left and
    // top cuts below change without updating X.
    if (X + w > W) {
        if (X >= W)
            return;
        w = W - X;
    }
    if (Y + h > H) {
        if (Y >= H)
            return;
        h = H - Y;
    }
    // With x = -3.5 and w = 10, X is -3: sx moves on by 3, w falls to 7 and x becomes 0.0. Between
    // -1 and 0, X is 0 and only the fraction is lost.
    if (x < 0.0) {
        sx -= X;
        w += X;
        x = 0.0;
    }
    if (y < 0.0) {
        h += Y;
        sy -= Y;
        y = 0.0;
    }
    if (w > 0 && h > 0)
        kernel(dab, sx, sy, ctx, x, y, w, h, power);
}

BlendMMFunc GetFoncBlendMM(int mode)
{
    // Never null. Only mode 6 and the default use the fraction of the position; the others stamp
    // whole samples.
    switch (mode) {
    case 1: return Blend16MaskMaskAdd;
    case 2: return Blend16MaskMaskSub;
    case 3: return Blend16MaskMaskMax;
    case 4: return Blend16MaskMaskRnd;
    case 5: return Blend16MaskRndSub;
    case 6: return Blend16MaskMaskBlendLog;
    default: return Blend16MaskMaskBlend;
    }
}

BlendIMFunc GetFoncBlendIM(int mode)
{
    return mode == 2 ? Blend16ImageMaskSub : Blend16ImageMaskBlend;
}

void Blend16MaskMaskAdd(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power)
{
    const std::int64_t p = Fixed(power);
    EachMaskRow(dab, sx, sy, ctx, x, y, h, [&](const std::uint16_t* s, std::uint16_t* d, const std::uint8_t*) {
        // Saturates: 60000 plus a sample of 10000 at power 1.0 stops at 65535 instead of wrapping.
        for (int i = 0; i < w; ++i)
            if (s[i] != 0)
                d[i] = std::uint16_t(std::min<std::int64_t>(65535, d[i] + ((s[i] * p) >> 15)));
    });
}

void Blend16MaskMaskSub(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power)
{
    EachMaskRow(dab, sx, sy, ctx, x, y, h, [&](const std::uint16_t* s, std::uint16_t* d, const std::uint8_t*) {
        // Worked in doubles, so the remainder is what gets truncated: 1000 - 301 * 0.5 = 849.5
        // stores 849, where the fixed-point form of Blend16MaskRndSub gives 850. The clamp comes
        // before the conversion, as a negative double has no defined unsigned value.
        for (int i = 0; i < w; ++i)
            if (s[i] != 0)
                d[i] = std::uint16_t(std::max(0.0, std::trunc(d[i] - s[i] * power)));
    });
}

void Blend16MaskMaskMax(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power)
{
    const std::int64_t p = Fixed(power);
    EachMaskRow(dab, sx, sy, ctx, x, y, h, [&](const std::uint16_t* s, std::uint16_t* d, const std::uint8_t*) {
        // Stamping the same dab again changes nothing, since the larger value stays rather than
        // building up.
        for (int i = 0; i < w; ++i)
            if (s[i] != 0)
                d[i] = std::uint16_t(std::max<std::int64_t>(d[i], (p * s[i]) >> 15));
    });
}

void Blend16MaskRndSub(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                       double power)
{
    const std::int64_t p = Fixed(power);
    EachMaskRow(dab, sx, sy, ctx, x, y, h, [&](const std::uint16_t* s, std::uint16_t* d, const std::uint8_t*) {
        for (int i = 0; i < w; ++i) {
            if (s[i] == 0)
                continue;
            const int r = std::rand();
            // The high byte sets the odds: 65535 always passes, 32768 passes for 129 of the 256
            // low-byte values, and a sample below 256 for one.
            if ((r & 255) <= (s[i] >> 8))
                d[i] = std::uint16_t(std::max<std::int64_t>(0, d[i] - ((p * s[i]) >> 15)));
        }
    });
}

void Blend16MaskMaskRnd(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power)
{
    const std::int64_t p = Fixed(power);
    EachMaskRow(dab, sx, sy, ctx, x, y, h, [&](const std::uint16_t* s, std::uint16_t* d, const std::uint8_t* paper) {
        const bool magic = gMagicBlend != 0;
        for (int i = 0; i < w; ++i) {
            // Paper scales the sample before the zero test, so a sample it rounds down to 0 draws
            // no random number.
            const unsigned sv = paper ? Div255Wide(unsigned(paper[i]) * s[i]) : s[i];
            if (sv == 0)
                continue;
            const int r = std::rand();
            if (!magic) {
                if (unsigned(r & 255) <= (sv >> 8))
                    d[i] = std::uint16_t(std::min<std::int64_t>(65535, d[i] + ((std::int64_t(sv) * p) >> 15)));
            } else {
                // Here each sample adds a random share of the room left instead of passing or
                // failing. Up to power 1.0, t is at most 65279 and t * 65535 still fits 32 bits.
                const std::uint32_t t = (std::uint32_t((std::int64_t(sv) * p) >> 15) * std::uint32_t(r & 255)) >> 8;
                // Shifting by 15 rather than 16 doubles the share, so it can exceed the room left
                // and the min below is needed.
                const std::uint32_t add = (t * (65535u - d[i])) >> 15;
                d[i] = std::uint16_t(std::min<std::uint32_t>(65535u, d[i] + add));
            }
        }
    });
}

namespace {

// The rows of the resampling kernels: row(r0, r1, d, paper, w, ax, ay) for each mask row,
// r0 and r1 the two dab rows it reads, paper null without paper.
template <class Row>
void ResampleRows(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h, Row row)
{
    if (!ctx->StrokeMask)
        return;
    // Each output sample also reads its right and lower neighbour, so the dab's last column and
    // row serve only as neighbours: a dab 10 wide from sx = 0 yields at most 9 columns.
    if (dab->width <= sx + 1 + w)
        w = dab->width - sx - 1;
    if (dab->height <= sy + 1 + h)
        h = dab->height - sy - 1;
    if (w < 1 || h < 1)
        return;
    // Weights of the right and lower neighbours: a fraction of 0 gives 256, all neighbour, and
    // 0.75 gives 64. floor keeps the fraction positive below zero too.
    const int ax = 256 - int((x - std::floor(x)) * 256);
    const int ay = 256 - int((y - std::floor(y)) * 256);
    const Target t(ctx);
    const int X = int(x), Y = int(y);
    for (int j = 0; j < h; ++j) {
        const std::uint16_t* r0 = DabRow(dab, sx, sy + j);
        row(r0, r0 + dab->width, t.MaskRow(X, Y + j), t.PaperRow(X, Y + j), w, ax, ay);
    }
}

// The bilinear dab value at column i.
inline int Bilerp(const std::uint16_t* r0, const std::uint16_t* r1, int i, int ax, int ay)
{
    // From 100 to 200 with ax = 64 this gives 125; with ax = 256 it gives the neighbour exactly.
    const int top = r0[i] + (((r0[i + 1] - r0[i]) * ax) >> 8);
    const int bottom = r1[i] + (((r1[i + 1] - r1[i]) * ax) >> 8);
    return top + (((bottom - top) * ay) >> 8);
}

// fn(v, d, paperSample or -1) for every resampled dab value v that is not 0.
template <class F>
void Resample(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h, F fn)
{
    ResampleRows(dab, sx, sy, ctx, x, y, w, h,
                 [&fn](const std::uint16_t* r0, const std::uint16_t* r1, std::uint16_t* d, const std::uint8_t* paper,
                       int n, int ax, int ay) {
                     for (int i = 0; i < n; ++i) {
                         const int v = Bilerp(r0, r1, i, ax, ay);
                         if (v != 0)
                             d[i] = fn(v, d[i], paper ? int(paper[i]) : -1);
                     }
                 });
}

// The blend's rows without paper, written so that the compiler runs them on vectors: a
// sample of 0 adds int(0 * q * head) = 0, so every sample is stored.
void BlendRowsNoPaper(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                      float q)
{
    // __restrict promises that the mask row does not overlap the dab rows, so the stroke mask must
    // not be passed as its own dab.
    ResampleRows(dab, sx, sy, ctx, x, y, w, h,
                 [q](const std::uint16_t* __restrict r0, const std::uint16_t* __restrict r1,
                     std::uint16_t* __restrict d, const std::uint8_t*, int n, int ax, int ay) {
                     for (int i = 0; i < n; ++i) {
                         const float head = float(65535 - d[i]);
                         d[i] = std::uint16_t(d[i] + int(float(Bilerp(r0, r1, i, ax, ay)) * q * head));
                     }
                 });
}

} // namespace

void Blend16MaskMaskBlend(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                          double power)
{
    // q is about power / 65535 and qp about power / (65535 * 255), bringing the sample, or sample
    // times paper, to a 0 to 1 share.
    const float q = float(power) * 1.5259022e-05f;
    const float qp = float(power) * 5.98393e-08f;
    // The vector rows also compute zero samples, and 0 times an infinite q is NaN, hence the
    // finite test. The 0.25 bound keeps 65535 * q * 65535 within int.
    if (ctx->StrokeMask && !ctx->Paper && std::isfinite(q) && std::fabs(q) <= 0.25f)
        return BlendRowsNoPaper(dab, sx, sy, ctx, x, y, w, h, q);
    Resample(dab, sx, sy, ctx, x, y, w, h, [q, qp](int v, std::uint16_t d, int paper) {
        const float head = float(65535 - d);
        // The share applies to the room left: a full sample at power 0.5 takes 32768 to 49151. v *
        // paper stays below 2^24, so float holds it exactly.
        const int add = paper < 0 ? int(float(v) * q * head) : int(float(v * paper) * qp * head);
        return std::uint16_t(d + add);
    });
}

void Blend16MaskMaskBlendLog(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w,
                             int h, double)
{
    Resample(dab, sx, sy, ctx, x, y, w, h, [](int v, std::uint16_t d, int paper) {
        // Only the high byte selects the entry, so values 1 to 255 use entry 0. The entry
        // multiplies the room left and must not exceed 1, or the sum could wrap.
        const unsigned index = paper < 0 ? unsigned(v >> 8) : Div255Wide(unsigned(v >> 8) * unsigned(paper));
        return std::uint16_t(d + int((65535 - d) * gBlendLogLut[index & 255]));
    });
}

namespace {

// fn(alpha, d, paperSample or -1) for every image pixel whose alpha is not 0.
template <class F>
void EachImageSample(const RGBABlock* image, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, F fn)
{
    if (!ctx->StrokeMask)
        return;
    const Target t(ctx);
    // No clipping is done here: the rectangle must already lie inside both image and mask.
    for (int j = 0; j < h; ++j) {
        const Pixel* s = image->pixels + std::size_t(sy + j) * image->width + sx;
        std::uint16_t* d = t.MaskRow(x, y + j);
        const std::uint8_t* paper = t.PaperRow(x, y + j);
        for (int i = 0; i < w; ++i) {
            const int a = int(s[i] & 0xffu);
            if (a != 0)
                d[i] = fn(a, d[i], paper ? int(paper[i]) : -1);
        }
    }
}

} // namespace

void Blend16ImageMaskSub(const RGBABlock* image, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                         double power)
{
    EachImageSample(image, sx, sy, ctx, x, y, w, h, [power](int a, std::uint16_t d, int) {
        // 257 widens a byte to 16 bits, 255 becoming 65535; alpha 128 at power 0.5 takes off
        // 16448.
        return std::uint16_t(std::max(0, d - int(a * power * 257.0)));
    });
}

void Blend16ImageMaskBlend(const RGBABlock* image, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                           double power)
{
    const bool paperOn = ctx->Paper != nullptr;
    EachImageSample(image, sx, sy, ctx, x, y, w, h, [power, paperOn](int a, std::uint16_t d, int paper) {
        const int head = 65535 - d;
        // With paper the power is used as given, even above 1.0; without it, the branches below
        // treat anything from 1.0 up as full.
        if (paperOn)
            return std::uint16_t(d + int((a * paper) * (power / 65025) * head));
        // Alpha 51 at power 0.5 takes a tenth of the room: 64534 has 1001 left and becomes 64634.
        if (power < 1.0)
            return std::uint16_t(d + int(a * (power / 255) * head));
        // Full alpha fills the sample outright, whatever the rounding of the product below.
        if (a == 255)
            return std::uint16_t(65535);
        return std::uint16_t(d + int(a * 0.00392156862745098 * head));
    });
}

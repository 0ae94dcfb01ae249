/*
 * Fills a rectangle of the context's image with a gradient or a brush image, weighted by the
 * 16-bit stroke mask, and can thin a mask by opacity curves. A gradient or brush fill checks its
 * input, sets up a shader and passes it to Paint; there cRangeJob asks the shader for colours row
 * by row, weighs them by the mask and hands the row to the blend kernel. FillRangeOpacityMask
 * rewrites the mask in place instead, so it affects just the fills that run after it. The Clip
 * variants first trim the rectangle to the page.
 */
#include "tools/rangefill.h"

#include "blend/toolcontext.h"
#include "core/limits.h"
#include "core/parallelprocess.h"
#include "core/warn.h"
#include "core/localstring.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/custombrush/brushimage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// The most rows a parallel run hands out at once (the runner's slice limit).
constexpr int kMaxSlices = 32;

// Angle of (x, y) from 0 up to 2 pi; a vertical (or null) vector gives 3 pi / 2
// when y is below 0, else pi / 2.
double Angle(double x, double y)
{
    if (x == 0)
        return y < 0 ? 1.5 * kPi : 0.5 * kPi;
    double a = std::atan2(y, x);
    if (a < 0)
        a += kTwoPi;
    return a;
}

// Angle for a pixel: an odd polynomial arctangent on 0 .. 1, within 1e-7 of
// the exact angle, with one division.
inline double PixelAngle(double x, double y)
{
    // Leaving early also covers the null vector, which would divide 0 by 0 below.
    if (x == 0)
        return y < 0 ? 1.5 * kPi : 0.5 * kPi;
    // Smaller over larger keeps the polynomial's argument within 0 .. 1; the corrections after it
    // then undo the swap, the sign of x and the sign of y, in that order. For (-1, 2) the ratio is
    // 0.5 and r about 0.4636, then 1.1071 because y is the longer side, then 2.0344 because x is
    // negative.
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double a = std::min(ax, ay) / std::max(ax, ay), q = a * a;
    double r = -0.004073781420004437;
    for (double c : {0.021948396726905767, -0.05606588159515893, 0.09656465266101026, -0.1391588857859939,
                     0.19948527266534524, -0.33330108369466177, 0.9999994372786182})
        r = r * q + c;
    r *= a;
    if (ay > ax)
        r = 0.5 * kPi - r;
    if (x < 0)
        r = kPi - r;
    if (y < 0)
        r = kTwoPi - r;
    // A y just below 0 can round to 2 pi itself, which is folded to 0 so that the result stays
    // below 2 pi.
    return r >= kTwoPi ? r - kTwoPi : r;
}

// A small generator for noise and dithering, one per row so that rows may run
// on any thread in any order.
struct cRng {
    std::uint32_t s;
    explicit cRng(std::uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) { Next(); }
    int Next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The shift leaves a value that fits a non-negative int, so the callers' % cannot give a
        // negative remainder.
        return int(s >> 1);
    }
};

// Each job takes the next number and mixes it with the row number to seed the row's generator. Two
// fills of the same place thus get different noise, while the noise within one fill does not
// depend on how its rows are split.
std::atomic<std::uint32_t> sgFillSerial{1};

// Each byte b of p becomes (b c + 128 + ((b c + 128) >> 8)) >> 8, two bytes
// per 16-bit lane.
inline Pixel Weigh(Pixel p, unsigned c)
{
    if (c == 255)
        return p;
    // A lane holds at most 255 * 255 + 128 = 65153, or 65407 after the correction, so nothing
    // spills into the next byte. The result is b c / 255 rounded: 200 at c = 128 goes through
    // 25728 and 25828 to 100.
    std::uint32_t lo = (p & 0x00ff00ffu) * c + 0x00800080u;
    lo = ((lo + ((lo >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t hi = ((p >> 8) & 0x00ff00ffu) * c + 0x00800080u;
    hi = (hi + ((hi >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return lo | hi;
}

// Each byte B + (((A - B) g) >> 8) for 0 <= g <= 256, which is (A g + B (256 - g)) >> 8.
inline Pixel Lerp(Pixel A, Pixel B, std::uint32_t g)
{
    // The two weights add up to 256, so a lane never exceeds 65280. g = 256 gives exactly A and g
    // = 0 exactly B; with g = 64, bytes of 100 and 200 mix to 175.
    const std::uint32_t h = 256 - g;
    const std::uint32_t lo = (((A & 0x00ff00ffu) * g + (B & 0x00ff00ffu) * h) >> 8) & 0x00ff00ffu;
    const std::uint32_t hi = (((A >> 8) & 0x00ff00ffu) * g + ((B >> 8) & 0x00ff00ffu) * h) & 0xff00ff00u;
    return lo | hi;
}

// Step 4 of the gradient lookup: each colour byte moved by one random amount
// within m, kept inside 0 .. alpha.
Pixel Dither(Pixel p, int dithering, cRng& rng)
{
    const int alpha = int(p & 0xffu);
    if (dithering <= 0 || alpha == 0)
        return p;
    // At alpha 200 and dithering 10, m is 20 and the colour bytes move by -10 to 10. One r for the
    // three of them shifts brightness rather than hue, and the limit of alpha keeps the pixel
    // premultiplied. A low alpha can bring m down to 0, which leaves p as it is.
    const int m = int(float(std::min(dithering, 100) * alpha) * 0.01f);
    if (m <= 0)
        return p;
    const int r = rng.Next() % (m + 1);
    Pixel out = Pixel(alpha);
    for (int k = 1; k < 4; ++k) {
        const int c = int((p >> (8 * k)) & 0xffu) - (m >> 1) + r;
        out |= Pixel(std::clamp(c, 0, alpha)) << (8 * k);
    }
    return out;
}

// Noise offset k of a noise percentage; 0 without noise.
inline int NoiseSpan(int noise)
{
    return noise > 0 ? int(std::min(noise, 100) * 2.55) : 0;
}

Pixel RangeColor(const Pixel* T, int noise, int dithering, double t, double f, int mirror, cRng& rng)
{
    if (mirror) {
        // The fold sends t = 0 and t = 1 to 1 and t = 0.5 to 0, so the gradient runs to its start
        // and back. Position then changes twice as fast per pixel, hence the doubled footprint.
        t = std::fabs(2 * t - 1);
        f = 2 * f;
    }
    Pixel c;
    if (noise != 0) {
        // At 10 percent noise k is 25 and the index moves by -12 to 12. This path takes a single
        // entry without blending; the value is clamped before the cast because t may lie far
        // outside 0 .. 1.
        const int k = NoiseSpan(noise);
        const double v = t * 255 + (k > 0 ? rng.Next() % k - (k >> 1) : 0);
        const int i = std::isfinite(v) ? int(std::clamp(v, 0.0, 255.0)) : 0;
        c = T[i];
    } else {
        const double p = t - f / 2;
        // Written as a negation so that a NaN takes the first entry instead of becoming an index.
        if (!(p > 0)) {
            c = T[0];
        } else {
            const double v = 255 * p;
            if (v >= 255) {
                c = T[255];
            } else {
                const int i = int(v);
                // v is below 255 here, so i + 1 stays inside the table. For v = 127.5 the weight
                // is 128, half of T[127] and half of T[128].
                c = Lerp(T[i], T[i + 1], std::uint32_t(((i + 1) - v) * 256));
            }
        }
    }
    return Dither(c, dithering, rng);
}

// Each byte trunc((A - B) g + B) in single precision.
inline Pixel LerpFloat(Pixel A, Pixel B, float g)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128 fa = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(A)), zero), zero));
    const __m128 fb = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(B)), zero), zero));
    // The truncating conversion matches the int cast of the plain branch; a rounding one would
    // make the colours depend on the build.
    const __m128i v = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(fa, fb), _mm_set1_ps(g)), fb));
    return Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, zero), zero)));
#else
    Pixel c = 0;
    for (int k = 0; k < 4; ++k) {
        const float a = float((A >> (8 * k)) & 0xffu), b = float((B >> (8 * k)) & 0xffu);
        c |= Pixel(int((a - b) * g + b) & 0xff) << (8 * k);
    }
    return c;
#endif
}

// The radial lookup: a fixed footprint, and indices that wrap so that the
// gradient closes on itself.
Pixel RadialColor(const Pixel* T, int noise, int dithering, double t, int mirror, cRng& rng)
{
    double f = 1.0 / 255;
    if (mirror) {
        t = std::fabs(2 * t - 1);
        f = 2.0 / 255;
    }
    Pixel c;
    if (noise != 0) {
        const int k = NoiseSpan(noise);
        const double v = t * 255 + (k > 0 ? rng.Next() % k - (k >> 1) : 0);
        // The index wraps instead of being clamped: 260 becomes 4 and -3 becomes 253. Since 65536
        // is a multiple of 256, fmod brings huge values into int range without changing the
        // wrapped index.
        const int i = std::isfinite(v) ? int(std::fmod(v, 65536.0)) & 255 : 0;
        c = T[i];
    } else {
        const double p = t - f / 2;
        if (!(p < 1)) {
            c = T[255];
        } else if (p + f < 0) {
            c = T[0];
        } else {
            const double v = 255 * p;
            int i = int(v);
            // The cast rounds towards 0, so a negative v needs one less. Without mirror, t = 0
            // gives v = -0.5, i = -1 and g = 0.5: T[255] and T[0] are mixed equally, which smooths
            // the seam.
            i -= v < i; // floor
            const float g = float((i + 1) - v);
            c = LerpFloat(T[i & 255], T[(i + 1) & 255], g);
        }
    }
    return Dither(c, dithering, rng);
}

// The painting loop shared by the fillers: Shader gives the colour of pixel k
// of the row once BeginRow has been called (it returns false to skip the row).
template <class Shader>
class cRangeJob : public nOS::cParallelProcess {
public:
    // The job borrows the context, the table and the scratch rows, which must outlive the run; the
    // shader is copied. A table is indexed by the upper byte of a mask sample, so it needs 256
    // entries.
    cRangeJob(ToolContext* ctx, int x, int w, const unsigned char* table, BlendIIFunc kernel,
              const Shader& shader, RGBABlock* rows)
        : mCtx(ctx), mX(x), mW(w), mTable(table), mKernel(kernel), mShader(shader), mRows(rows),
          mSerial(sgFillSerial.fetch_add(1, std::memory_order_relaxed))
    {
    }
    void Apply() override {}
    void Run(int first, int last) override
    {
        // Each Run call claims a scratch row of its own, so slices on different threads do not
        // overwrite each other's colours. The slice reuses that row for its lines.
        const int slot = mSlot.fetch_add(1, std::memory_order_relaxed);
        if (slot >= mRows->height) // cannot happen: no more slices than rows
            return;
        Pixel* row = mRows->pixels + std::size_t(slot) * std::size_t(mW);
        // BeginRow stores values of the current row in the shader, so each slice needs its own
        // copy.
        Shader shader = mShader;
        for (int py = first; py <= last; ++py) {
            if (TCIsLineProtected(mCtx, py))
                continue;
            cRng rng(std::uint32_t(py) * 0x9e3779b1u ^ mSerial);
            if (!shader.BeginRow(py))
                continue;
            const std::uint16_t* m = mCtx->StrokeMask->samples + std::size_t(py) * std::size_t(mCtx->Width) + mX;
            for (int k = 0; k < mW; ++k) {
                const unsigned s = m[k];
                if (s == 0) {
                    // The 0 has to be written, as the scratch row may still hold colours of the
                    // line before.
                    row[k] = 0;
                    continue;
                }
                const unsigned c = mTable ? mTable[s >> 8] : s >> 8;
                row[k] = Weigh(shader.At(k, rng), c);
            }
            mKernel(mRows, 0, slot, mCtx, mX, py, mW, 1, 1.0);
        }
    }
    using nOS::cParallelProcess::Run;

private:
    ToolContext* mCtx;
    int mX, mW;
    const unsigned char* mTable;
    BlendIIFunc mKernel;
    Shader mShader;
    RGBABlock* mRows;
    std::uint32_t mSerial;
    std::atomic<int> mSlot{0};
};

bool Usable(const ToolContext* ctx, int x, int y, int w, int h, BlendIIFunc kernel)
{
    // Gathers the conditions the painting loop relies on without testing them again. A rectangle
    // that reaches past the page is refused as a whole, not trimmed.
    return ctx && kernel && ctx->Image && ctx->StrokeMask && ctx->StrokeMask->samples && w >= 1 && h >= 1 &&
           x >= 0 && y >= 0 && x + w <= ctx->Width && y + h <= ctx->Height && ctx->StrokeMask->width >= ctx->Width &&
           ctx->StrokeMask->height >= ctx->Height;
}

template <class Shader>
void Paint(ToolContext* ctx, int x, int y, int w, int h, const unsigned char* table, BlendIIFunc kernel,
           const Shader& shader)
{
    // One scratch row is enough per slice, and a rectangle of fewer than 32 lines cannot have more
    // slices than lines. When the allocation fails, nothing is painted.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> rows(AllocBlockFast(w, std::min(h, kMaxSlices)),
                                                            rgbablock_free);
    if (!rows)
        return;
    cRangeJob<Shader> job(ctx, x, w, table, kernel, shader, rows.get());
    job.RunMulti(y, y + h - 1);
}

// Linear position along a row: t of pixel k is first + k * step.
struct cRowRamp {
    double first = 0, step = 0;
};

struct cVectShader {
    const Pixel* T;
    int noise, dithering, mirror, x;
    double x0, y0, C, S, L;
    cRowRamp r;
    bool BeginRow(int py)
    {
        // Projects the pixel centres onto the axis and divides by its length, so that the first
        // point lies at 0 and the second at 1. For a level axis from x 10 to 110, a row starting
        // at pixel 60 gets first = (60.5 - 10) / 100 = 0.505.
        const double D = (py + 0.5 - y0) * S;
        const double tf = (C * (x + 0.5 - x0) - D) / L;
        const double tl = (C * (x + w1 + 0.5 - x0) - D) / L;
        r.first = tf;
        r.step = (tl - tf) / (w1 + 1);
        return true;
    }
    Pixel At(int k, cRng& rng) const
    {
        return RangeColor(T, noise, dithering, r.first + k * r.step, std::fabs(r.step), mirror, rng);
    }
    int w1; // w - 1
};

struct cCircleShader {
    const Pixel* T;
    int noise, dithering, mirror, x;
    double x0, y0, q, a, dy2;
    bool BeginRow(int py)
    {
        const double d = (py - y0 + 0.5) * a;
        dy2 = d * d;
        return true;
    }
    Pixel At(int k, cRng& rng) const
    {
        const double dx = x + k + 0.5 - x0;
        return RangeColor(T, noise, dithering, std::sqrt(dx * dx + dy2) * q, q, mirror, rng);
    }
};

struct cRadialShader {
    const Pixel* T;
    int noise, dithering, mirror, x;
    double x0, y0, theta0, a, dy;
    bool BeginRow(int py)
    {
        dy = -(py - y0 + 0.5) * a;
        return true;
    }
    Pixel At(int k, cRng& rng) const
    {
        // Both angles are at most 2 pi, so a single subtraction brings the sum back into one turn.
        double s = PixelAngle(x + k + 0.5 - x0, dy) + theta0;
        if (s < 0)
            s += kTwoPi;
        if (s > kTwoPi)
            s -= kTwoPi;
        return RadialColor(T, noise, dithering, s * (1 / kTwoPi), mirror, rng);
    }
};

struct cSquareShader {
    const Pixel* T;
    int noise, dithering, mirror, x, w;
    double cx, cy, C, S, C2, S2, L;
    cRowRamp u, v;
    bool BeginRow(int py)
    {
        const double D = py + 0.5 - cy;
        const double xa = x + 0.5 - cx, xb = x + w - 1 + 0.5 - cx;
        u.first = (C * xa - S * D) / L;
        u.step = ((C * xb - S * D) / L - u.first) / w;
        v.first = (C2 * xa - S2 * D) / L;
        v.step = ((C2 * xb - S2 * D) / L - v.first) / w;
        return true;
    }
    Pixel At(int k, cRng& rng) const
    {
        // u runs along the axis and v across it, both in axis lengths from the midpoint. At either
        // of the two given points |u| is 0.5 and t is 1; taking the larger of the two makes the
        // lines of equal colour squares turned with the axis.
        const double t = 2 * std::max(std::fabs(u.first + k * u.step), std::fabs(v.first + k * v.step));
        return RangeColor(T, noise, dithering, t, std::fabs(u.step), mirror, rng);
    }
};

// Coverage extent of a run of 16-bit samples: from the first covered sample
// (index i1, value m1) to the last (i2, m2); false when none is covered.
template <class Get>
bool Extent(int n, Get get, double& lo, double& hi)
{
    int i1 = -1, i2 = -1;
    for (int i = 0; i < n; ++i)
        if (get(i)) {
            i1 = i;
            break;
        }
    if (i1 < 0)
        return false;
    for (int i = n - 1; i >= i1; --i)
        if (get(i)) {
            i2 = i;
            break;
        }
    // End samples that are partly covered count by their share, the first one as if filled from
    // its far side. Sample 3 at half coverage and sample 7 at full coverage give an extent of
    // about 3.5 to 8.
    lo = i1 + 1 - get(i1) / 65535.0;
    hi = i2 + get(i2) / 65535.0;
    if (i2 == i1)
        hi += 0.01;
    return true;
}

// Per column of the rectangle, the covered extent over the whole mask height.
struct cColumns {
    std::vector<double> top, extent; // extent 0: an empty column
    bool Build(const MaskBlock* mask, int x, int w, int height)
    {
        try {
            top.assign(std::size_t(w), 0.0);
            extent.assign(std::size_t(w), 0.0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        const std::size_t stride = std::size_t(mask->width);
        // Entries are relative to x, so entry k belongs to page column x + k, the way both users
        // index them.
        for (int i = 0; i < w; ++i) {
            const std::uint16_t* col = mask->samples + x + i;
            double lo, hi;
            if (Extent(height, [&](int r) { return unsigned(col[std::size_t(r) * stride]); }, lo, hi)) {
                top[std::size_t(i)] = lo;
                extent[std::size_t(i)] = hi - lo;
            }
        }
        return true;
    }
};

struct cBrushShader {
    const RGBABlock* brush;
    const MaskBlock* mask;
    const cColumns* cols; // y wrap only
    int x, width, mapX, mapY, bw, bh;
    double bx0, by0, bx1, by1;
    double sx, left, rowV, syStretch;
    int py;
    bool BeginRow(int y)
    {
        py = y;
        if (mapX == kBrushMapWrap) {
            // The scan covers the whole page row and not just the rectangle, so a stroke filled in
            // several rectangles still gets one continuous brush. A row without coverage is
            // skipped.
            const std::uint16_t* row = mask->samples + std::size_t(y) * std::size_t(mask->width);
            double right;
            if (!Extent(width, [&](int i) { return unsigned(row[i]); }, left, right))
                return false;
            // sx counts brush pixels per page pixel: a brush 64 wide over an extent of 128 gives
            // 0.5. ReadPixels receives it too, next to the position.
            sx = bw / (right - left);
        } else if (mapX == kBrushMapTile) {
            sx = 1;
        } else {
            sx = bw / (bx1 - bx0);
        }
        syStretch = bh / (by1 - by0);
        return true;
    }
    Pixel At(int k, cRng&) const
    {
        const int px = x + k;
        double u, v, sy;
        // Tiles are anchored at the page origin, so separate fills join up: px 70 with a brush 64
        // wide reads at 6.5. Usable refuses a negative x, so the remainder is not negative.
        if (mapX == kBrushMapTile)
            u = (px % bw) + 0.5;
        else if (mapX == kBrushMapWrap)
            u = (px + 0.5 - left) * sx;
        else
            u = (px + 0.5 - bx0) * sx;
        if (mapY == kBrushMapTile) {
            sy = 1;
            v = (py % bh) + 0.5;
        } else if (mapY == kBrushMapWrap) {
            const double e = cols->extent[std::size_t(k)];
            if (e <= 0)
                return 0;
            sy = bh / e;
            v = (py + 0.5 - cols->top[std::size_t(k)]) * sy;
        } else {
            sy = syStretch;
            v = (py + 0.5 - by0) * sy;
        }
        return ReadPixels(brush, u, v, sx, sy);
    }
};

// Clipping shared by the wrappers; false when nothing remains.
bool Clip(const ToolContext* ctx, int& x, int& y, int& w, int& h)
{
    if (!ctx)
        return false;
    const int W = ctx->Width, H = ctx->Height;
    // The far edges are trimmed while x and y still hold their original values. On a page 100
    // wide, x = -5 with w = 200 first becomes w = 105, then w = 100 at x 0.
    if (long(x) + w > W) {
        if (x >= W)
            return false;
        w = W - x;
    }
    if (long(y) + h > H) {
        if (y >= H)
            return false;
        h = H - y;
    }
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    return w >= 1 && h >= 1;
}

bool Finite4(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

} // namespace

Pixel GetRangeColor(ToolContext* ctx, double t, double f, int mirror)
{
    if (!ctx || !ctx->GradientFull)
        return 0;
    // This generator lives on between calls, so with noise or dithering the same t can give
    // different colours from one call to the next. The painting loop uses its own generators, one
    // per row.
    static cRng rng(1);
    return RangeColor(ctx->GradientFull, ctx->GradientNoise, ctx->GradientDithering, t, f, mirror, rng);
}

void FillRangeVect(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                   const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (!Usable(ctx, x, y, w, h, kernel) || !ctx->GradientFull || !Finite4(x0, y0, x1, y1))
        return;
    // Two equal points have no direction; the nudge gives them a tiny vertical axis, so the
    // division by L stays possible.
    if (x1 == x0 && y1 == y0)
        y0 += 0.01;
    const double a = ctx->Aspect, dx = x1 - x0, dy = y1 - y0;
    const double theta = Angle(dx, -dy * a);
    const double L = std::sqrt(dx * dx + dy * a * dy * a);
    if (!(L > 0) || !std::isfinite(L))
        return;
    cVectShader s{};
    s.T = ctx->GradientFull;
    s.noise = ctx->GradientNoise;
    s.dithering = ctx->GradientDithering;
    s.mirror = mirror;
    s.x = x;
    s.x0 = x0;
    s.y0 = y0;
    s.C = std::cos(theta);
    s.S = std::sin(theta) * a;
    s.L = L;
    s.w1 = w - 1;
    Paint(ctx, x, y, w, h, table, kernel, s);
}

void FillRangeCircle(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                     const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (!Usable(ctx, x, y, w, h, kernel) || !ctx->GradientFull || !Finite4(x0, y0, x1, y1))
        return;
    const double a = ctx->Aspect;
    const double R = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * a * (y1 - y0) * a);
    if (!std::isfinite(R))
        return;
    cCircleShader s{};
    s.T = ctx->GradientFull;
    s.noise = ctx->GradientNoise;
    s.dithering = ctx->GradientDithering;
    s.mirror = mirror;
    s.x = x;
    s.x0 = x0;
    s.y0 = y0;
    // A radius below 0.1 counts as 0.1, which also covers two equal points.
    s.q = R >= 0.1 ? 1 / R : 10;
    s.a = a;
    Paint(ctx, x, y, w, h, table, kernel, s);
}

void FillRangeRadial(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                     const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (!Usable(ctx, x, y, w, h, kernel) || !ctx->GradientFull || !Finite4(x0, y0, x1, y1))
        return;
    const double a = ctx->Aspect;
    cRadialShader s{};
    s.T = ctx->GradientFull;
    s.noise = ctx->GradientNoise;
    s.dithering = ctx->GradientDithering;
    s.mirror = mirror;
    s.x = x;
    s.x0 = x0;
    s.y0 = y0;
    // y is not negated here although BeginRow negates it, so theta0 is minus the second point's
    // angle as the shader measures it. Adding it to a pixel's angle therefore starts the gradient
    // on the ray through that point.
    s.theta0 = Angle(x1 - x0, (y1 - y0) * a);
    s.a = a;
    Paint(ctx, x, y, w, h, table, kernel, s);
}

void FillRangeSquare(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                     const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (!Usable(ctx, x, y, w, h, kernel) || !ctx->GradientFull || !Finite4(x0, y0, x1, y1))
        return;
    const double a = ctx->Aspect;
    // The midpoint is taken before the nudge below, so equal points keep their exact position as
    // the centre.
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (x1 == x0 && y1 == y0)
        y0 += 0.01;
    const double dx = x1 - x0, dy = y1 - y0;
    double theta;
    if (dx == 0)
        theta = dy < 0 ? 1.5 * kPi : 0.5 * kPi;
    else
        theta = std::atan(-dy * a / dx) + (dx < 0 ? kPi : 0);
    const double L = std::sqrt(dx * dx + dy * a * dy * a);
    if (!(L > 0) || !std::isfinite(L))
        return;
    cSquareShader s{};
    s.T = ctx->GradientFull;
    s.noise = ctx->GradientNoise;
    s.dithering = ctx->GradientDithering;
    s.mirror = mirror;
    s.x = x;
    s.w = w;
    s.cx = cx;
    s.cy = cy;
    s.C = std::cos(theta);
    s.S = std::sin(theta) * a;
    s.C2 = std::cos(theta + kPi / 2);
    s.S2 = std::sin(theta + kPi / 2) * a;
    s.L = L;
    Paint(ctx, x, y, w, h, table, kernel, s);
}

void FillRangeBrushImage(ToolContext* ctx, const RGBABlock* brush, int x, int y, int w, int h, double bx0,
                         double by0, double bx1, double by1, const unsigned char* table, int mode,
                         BlendIIFunc kernel)
{
    if (!Usable(ctx, x, y, w, h, kernel) || !brush || !brush->pixels || brush->width < 1 || brush->height < 1 ||
        !Finite4(bx0, by0, bx1, by1))
        return;
    if (bx1 == bx0)
        bx1 += 0.001;
    if (by1 == by0)
        by1 += 0.001;
    cBrushShader s{};
    s.brush = brush;
    s.mask = ctx->StrokeMask;
    s.x = x;
    s.width = ctx->Width;
    // The upper 16 bits of mode choose the mapping across, the lower 16 the mapping down.
    s.mapX = (mode >> 16) & 0xffff;
    s.mapY = mode & 0xffff;
    s.bw = brush->width;
    s.bh = brush->height;
    s.bx0 = bx0;
    s.by0 = by0;
    s.bx1 = bx1;
    s.by1 = by1;
    // The column extents are measured once, before the rows are shared out. The shader keeps a
    // pointer to them, so they have to live until Paint returns.
    cColumns cols;
    if (s.mapY == kBrushMapWrap) {
        if (!cols.Build(ctx->StrokeMask, x, w, ctx->Height))
            return;
        s.cols = &cols;
    }
    Paint(ctx, x, y, w, h, table, kernel, s);
}

void FillRangeBrush(ToolContext* ctx, int x, int y, int w, int h, double bx0, double by0, double bx1, double by1,
                    const unsigned char* table, int mode, BlendIIFunc kernel)
{
    // The brush is taken from the HImage context, whichever context is being painted. A null brush
    // ends quietly in FillRangeBrushImage.
    const RGBABlock* brush = cb_GetImage(GetToolCustombrush16Anim(&HImage.ToolCtx), -1);
    FillRangeBrushImage(ctx, brush, x, y, w, h, bx0, by0, bx1, by1, table, mode, kernel);
}

namespace {

// A table of curve values; its size n is at least 1.
struct cCurve {
    std::vector<unsigned short> e;
    // The factor at position p (in entries), between 0 and 1.
    double At(double p) const
    {
        // Positions beyond either end hold the end entry, and a NaN takes the first. At p = 2.25,
        // g is 0.75: three quarters of entry 2 and one quarter of entry 3.
        const int n = int(e.size());
        if (!(p >= 0))
            return e[0] / 65535.0;
        if (p >= n - 1)
            return e[std::size_t(n - 1)] / 65535.0;
        const int i = int(p);
        const double g = i + 1 - p;
        return (g * (double(e[std::size_t(i)]) - e[std::size_t(i) + 1]) + e[std::size_t(i) + 1]) / 65535.0;
    }
};

// A table size from a length: at least 1, at most nLimits::kOpacityTableEntries; a length
// that is not a number gives 1.
int CurveSize(double v)
{
    if (!(v >= 1))
        return 1;
    return int(std::min(v, nLimits::kOpacityTableEntries));
}

struct cOpacityJob : public nOS::cParallelProcess {
    MaskBlock* mask;
    int x, w, modeH, modeV, nH, nV;
    double bx0, by0, vx0, vy0, a;
    double C, S, C2, S2, Ox, Oy;
    const cCurve* H;
    const cCurve* V;
    const cColumns* cols;
    void Apply() override {}
    // Position along a row of a linear axis: first, step.
    void Ramp(double c, double s, double ox, double oy, double Y, double& first, double& step) const
    {
        // The last 0.5 turns a distance measured at a pixel centre into an entry index, so a
        // centre half a pixel along the axis reads entry 0.
        first = c * (x + 0.5 - ox) - s * (Y - oy) - 0.5;
        const double last = c * (x + w - 1 + 0.5 - ox) - s * (Y - oy) - 0.5;
        step = (last - first) / w;
    }
    void Run(int first, int last) override
    {
        for (int py = first; py <= last; ++py) {
            std::uint16_t* m = mask->samples + std::size_t(py) * std::size_t(mask->width);
            const double Y = py + 0.5;
            double left = 0, right = 0, hFirst = 0, hStep = 0, vFirst = 0, vStep = 0;
            // The row's extent is taken before the loop rewrites its samples; measured afterwards,
            // it would follow the thinned coverage.
            if (modeH == 2 && !Extent(mask->width, [&](int i) { return unsigned(m[i]); }, left, right))
                continue;
            if (modeH == 3)
                Ramp(C, S, vx0, vy0, Y, hFirst, hStep);
            if (modeV == 3)
                Ramp(C2, S2, Ox, Oy, Y, vFirst, vStep);
            const double cdy = (py - vy0 + 0.5) * a;
            for (int k = 0; k < w; ++k) {
                const int px = x + k;
                const unsigned s = m[px];
                if (s == 0)
                    continue;
                const double X = px + 0.5;
                double fH = 1, fV = 1;
                switch (modeH) {
                case 1: fH = H->At(X - bx0 - 0.5); break;
                // Stretches the whole curve over the covered part: with coverage from 10 to 30 and
                // 40 entries, the pixel centre 20.5 reads position 10.5 * 40 / 20 - 0.5 = 20.5.
                case 2: fH = H->At((X - left) * nH / (right - left) - 0.5); break;
                case 3: fH = H->At(hFirst + k * hStep); break;
                case 4: fH = H->At(std::sqrt((X - vx0) * (X - vx0) + cdy * cdy) - 0.5); break;
                default: break;
                }
                switch (modeV) {
                case 1: fV = V->At(Y - by0 - 0.5); break;
                case 2: {
                    const double e = cols->extent[std::size_t(k)];
                    fV = e > 0 ? V->At((Y - cols->top[std::size_t(k)]) * nV / e - 0.5) : 1;
                    break;
                }
                case 3: fV = V->At(vFirst + k * vStep); break;
                default: break;
                }
                // Both factors lie between 0 and 1, so coverage can drop but not rise: 40000 with
                // two factors of 0.5 becomes 10000.
                m[px] = static_cast<std::uint16_t>(std::clamp(double(s) * fH * fV, 0.0, 65535.0));
            }
        }
    }
    using nOS::cParallelProcess::Run;
};

} // namespace

void FillRangeOpacityMask(ToolContext* ctx, MaskBlock* mask, int x, int y, int w, int h, double bx0, double by0,
                          double bx1, double by1, const unsigned char*, int, double vx0, double vy0, double vx1,
                          double vy1)
{
    if (!ctx || !mask || !mask->samples || w < 1 || h < 1 || x < 0 || y < 0 || x + w > mask->width ||
        y + h > mask->height)
        return;
    const int modeH = GetOpacityMappingH(), modeV = GetOpacityMappingV();
    // Without a known mapping on either axis the mask is left alone. With one of them, the other
    // factor stays 1.
    if ((modeH < 1 || modeH > 4) && (modeV < 1 || modeV > 3))
        return;
    if (bx1 == bx0)
        bx1 += 0.001;
    if (by1 == by0)
        by1 += 0.001;
    if (vx1 == vx0 && vy1 == vy0)
        vx1 += 0.001;
    const double a = ctx->Aspect;
    const double dvx = vx1 - vx0, dvy = vy1 - vy0;
    const double L = std::sqrt(dvx * dvx + dvy * a * dvy * a);
    // The curve gets about one entry per pixel: a rectangle from 10.2 to 50 gives 40 entries, a
    // vector 99.7 long gives 99. The modes that follow the vector use its length, the others the
    // rectangle's side.
    const int nH = CurveSize(modeH == 3 || modeH == 4 ? std::floor(L) : std::ceil(std::fabs(bx1 - bx0)));
    const int nV = CurveSize(modeV == 3 ? std::floor(L) : std::ceil(std::fabs(by1 - by0)));
    cCurve H, V;
    try {
        H.e.resize(std::size_t(nH));
        V.e.resize(std::size_t(nV));
    } catch (const std::bad_alloc&) {
        HWarn(GetLocalString(1000));
        return;
    }
    FillOpacityMappingH(H.e.data(), nH);
    FillOpacityMappingV(V.e.data(), nV);
    cColumns cols;
    // The columns must be measured before the job starts, since its threads rewrite the same mask
    // row by row.
    if (modeV == 2 && !cols.Build(mask, x, w, std::min(mask->height, ctx->Height)))
        return;
    cOpacityJob job;
    job.mask = mask;
    job.x = x;
    job.w = w;
    job.modeH = modeH;
    job.modeV = modeV;
    job.nH = nH;
    job.nV = nV;
    job.bx0 = bx0;
    job.by0 = by0;
    job.vx0 = vx0;
    job.vy0 = vy0;
    job.a = a;
    const double theta = Angle(dvx, -dvy * a);
    job.C = std::cos(theta);
    job.S = std::sin(theta) * a;
    job.C2 = std::cos(theta - kPi / 2);
    job.S2 = std::sin(theta - kPi / 2) * a;
    // The second axis is perpendicular to the vector and centred on its midpoint. For a level
    // vector 100 long at aspect 1, its origin lies 50 above the midpoint and positions grow
    // downwards, so the vector itself falls in the middle of the curve.
    job.Ox = (vx0 + vx1) / 2 + dvy / 2;
    job.Oy = (vy0 + vy1) / 2 - dvx / 2;
    job.H = &H;
    job.V = &V;
    job.cols = &cols;
    job.RunMulti(y, y + h - 1);
}

// Only the rectangle is trimmed; the two gradient points go through unchanged, so the visible part
// keeps the colours it would have in the full rectangle. The other Clip variants treat their
// points the same way.
void ClipFillRangeVect(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                       const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (Clip(ctx, x, y, w, h))
        FillRangeVect(ctx, x, y, w, h, x0, y0, x1, y1, table, mirror, kernel);
}

void ClipFillRangeCircle(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                         const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (Clip(ctx, x, y, w, h))
        FillRangeCircle(ctx, x, y, w, h, x0, y0, x1, y1, table, mirror, kernel);
}

void ClipFillRangeRadial(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                         const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (Clip(ctx, x, y, w, h))
        FillRangeRadial(ctx, x, y, w, h, x0, y0, x1, y1, table, mirror, kernel);
}

void ClipFillRangeSquare(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                         const unsigned char* table, int mirror, BlendIIFunc kernel)
{
    if (Clip(ctx, x, y, w, h))
        FillRangeSquare(ctx, x, y, w, h, x0, y0, x1, y1, table, mirror, kernel);
}

void ClipFillRangeBrush(ToolContext* ctx, int x, int y, int w, int h, double bx0, double by0, double bx1,
                        double by1, const unsigned char* table, int mode, BlendIIFunc kernel)
{
    if (Clip(ctx, x, y, w, h))
        FillRangeBrush(ctx, x, y, w, h, bx0, by0, bx1, by1, table, mode, kernel);
}

void ClipFillRangeOpacityMask(ToolContext* ctx, int x, int y, int w, int h, double bx0, double by0, double bx1,
                              double by1, const unsigned char* table, int n, double vx0, double vy0, double vx1,
                              double vy1)
{
    // Clip trims to the page size; the mask's own size is checked again in FillRangeOpacityMask.
    if (ctx && Clip(ctx, x, y, w, h))
        FillRangeOpacityMask(ctx, ctx->StrokeMask, x, y, w, h, bx0, by0, bx1, by1, table, n, vx0, vy0, vx1, vy1);
}

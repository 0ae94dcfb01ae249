/*
 * Resamples pixels in two layers: rectangle functions that clip and address whole blocks, and line
 * resamplers that work on bare pointers. The rectangle functions derive source positions from the
 * unclipped rectangle, so clipping does not shift the picture, and clamp source rows and columns
 * into the block. The plain stretch writes straight to the destination, through RunMultiProc when
 * large; the blended ones gather each row in a scratch buffer and pass it to AeroBrushP. Float
 * interpolation unpacks pixels with Load and packs the result with Store.
 */
#include "raster/stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "blend/aerobrush.h"
#include "core/runmultiproc.h"
#include "raster/rgbablock.h"

namespace {

// Four channels of a pixel in single precision, byte order kept.
typedef float v4f __attribute__((vector_size(16)));
typedef std::int32_t v4i __attribute__((vector_size(16)));

#if defined(__SSE2__)

// Widens the four bytes to 32-bit integers by interleaving zeros twice, then converts them to
// float. Lane 0 holds the lowest byte, as in the portable variant below.
inline v4f Load(Pixel p)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(p));
    const __m128i words = _mm_unpacklo_epi8(bytes, zero);
    return reinterpret_cast<v4f>(_mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero)));
}

#else

inline v4f Load(Pixel p)
{
    const v4i bytes = {static_cast<std::int32_t>(p & 0xffu), static_cast<std::int32_t>((p >> 8) & 0xffu),
                       static_cast<std::int32_t>((p >> 16) & 0xffu), static_cast<std::int32_t>(p >> 24)};
    return __builtin_convertvector(bytes, v4f);
}

#endif

inline v4f Splat(float f)
{
    return v4f{f, f, f, f};
}

// Truncated toward zero and clamped to 0 .. 255.
inline Pixel Store(v4f v)
{
    // The lower clamp must come first: with the upper one first, a NaN would fail its comparison
    // and turn into 255. Both precede the integer conversion, which is defined just for values an
    // int can hold.
    const v4f lo = Splat(0.0f);
    const v4f hi = Splat(255.0f);
    v = v > lo ? v : lo; // NaN gives 0
    v = v < hi ? v : hi;
    const v4i b = __builtin_convertvector(v, v4i);
#if defined(__SSE2__)
    // The lanes are already 0 to 255, so the saturating packs only narrow them; the low 32 bits
    // then hold the four bytes in order.
    const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(b), reinterpret_cast<__m128i>(b));
    return static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    return Pixel(b[0]) | (Pixel(b[1]) << 8) | (Pixel(b[2]) << 16) | (Pixel(b[3]) << 24);
#endif
}

inline int Clamp(long long v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

// Truncation of a double toward zero, saturated to the int range.
inline long long Trunc(double v)
{
    // Written as a negated comparison so that NaN takes this branch too. The bounds leave callers
    // room to add 1 to the result, and Clamp then brings it into range.
    if (!(v > -2.0e9))
        return -2000000000LL;
    if (v > 2.0e9)
        return 2000000000LL;
    return static_cast<long long>(v);
}

// Positive sizes make width - 1 and height - 1 valid upper bounds for the Clamp calls that follow.
inline bool Usable(const RGBABlock* b)
{
    return b && b->pixels && b->width > 0 && b->height > 0;
}

// Columns [*first, *last) of a run of n starting at dx that lie inside width.
inline bool ClipRun(int dx, int n, int width, int* first, int* last)
{
    // Computed in long long because negating the lowest int would overflow. With dx -3, n 10 and
    // width 5, first is 3 and last is 8, which fills destination columns 0 to 4. A run wholly
    // outside gives false.
    long long f = dx < 0 ? -static_cast<long long>(dx) : 0;
    long long l = static_cast<long long>(width) - dx;
    if (l > n)
        l = n;
    if (f >= l)
        return false;
    *first = static_cast<int>(f);
    *last = static_cast<int>(l);
    return true;
}

// Work of StretchBlock: destination rows r of the rectangle.
struct StretchRows {
    const RGBABlock* src;
    RGBABlock* dst;
    const int* cols; // source column of each visible destination column
    int n;           // visible destination columns
    double sy;
    // Source rows advanced per destination row; fractional, and below 1 when enlarging.
    double rowStep;
    int dx, dy;      // destination of the first visible column, of row 0
};

// Source rows follow trunc(sy + r * rowStep), the position advanced by
// repeated addition from sy as a serial walk does: a band replays the
// additions before its first row.
int StretchBand(void*, int first, int last, void* data)
{
    const StretchRows& job = *static_cast<const StretchRows*>(data);
    double rowPos = job.sy;
    // Multiplying instead of replaying would round differently and could select another source
    // row, so the picture would depend on how the rows are split into bands.
    for (int r = 0; r < first; ++r)
        rowPos += job.rowStep;
    const RGBABlock* src = job.src;
    const int n = job.n;
    const int* col = job.cols;
    // The range includes last. Rows are counted from the top of the unclipped rectangle, so job.dy
    // + r is the destination row, and the caller passes only rows where that lies inside the
    // block.
    for (int r = first; r <= last; ++r, rowPos += job.rowStep) {
        const Pixel* in = src->pixels + static_cast<std::size_t>(Clamp(Trunc(rowPos), 0, src->height - 1)) * src->width;
        Pixel* out = job.dst->pixels + static_cast<std::size_t>(job.dy + r) * job.dst->width + job.dx;
        for (int i = 0; i < n; ++i)
            out[i] = in[col[i]];
    }
    return 1;
}

// Below this many pixels a stretch runs on the calling thread.
constexpr long long kParallelPixels = 1 << 18;

} // namespace

// The column table is built once, because the horizontal mapping is the same for every row;
// StretchBand then needs just a lookup per pixel. Rows are clipped by narrowing the range handed
// to it.
void StretchBlock(const RGBABlock* src, int sx, int sy, int sw, int sh,
                  RGBABlock* dst, int dx, int dy, int dw, int dh)
{
    if (!src || !dst || sw < 1 || sh < 1 || dw < 1 || dh < 1)
        return;
    if (!Usable(src) || !Usable(dst))
        return;
    int c0, c1;
    if (!ClipRun(dx, dw, dst->width, &c0, &c1))
        return;

    // Source column of each visible destination column, 16.16 steps.
    std::unique_ptr<int[]> cols(new (std::nothrow) int[c1 - c0]);
    // A failed allocation leaves the destination untouched instead of throwing.
    if (!cols)
        return;
    const int srcLast = src->width - 1;
    if (dw > 1) {
        // Taking 0.0001 off sw keeps the last position just under sx + sw. With sx 0, sw 10 and dw
        // 4 the step is 218451, which gives columns 0, 3, 6 and 9.
        const long long step = Trunc((sw - 0.0001) / (dw - 1) * 65536.0);
        const long long start = static_cast<long long>(sx) * 65536;
        for (int i = c0; i < c1; ++i)
            cols[i - c0] = Clamp((start + i * step) >> 16, 0, srcLast);
    }
    // Pins the last column exactly, whatever the truncated step has lost on the way. When dw is 1
    // the loop above does not run and this is the sole entry written.
    if (c1 == dw)
        cols[dw - 1 - c0] = Clamp(static_cast<long long>(sx) + sw - 1, 0, srcLast);

    StretchRows job;
    job.src = src;
    job.dst = dst;
    job.cols = cols.get();
    job.n = c1 - c0;
    job.sy = sy;
    // The same mapping for rows: sh 10 and dh 4 give positions 0, 3.33, 6.67 and just under 10, so
    // rows 0, 3, 6 and 9. A single row reads sy and needs no step.
    job.rowStep = dh > 1 ? (sh - 0.0001) / (dh - 1) : 1.0;
    job.dx = dx + c0;
    job.dy = dy;
    // Only rows inside the destination.
    const long long r0 = dy < 0 ? -static_cast<long long>(dy) : 0;
    // The last row is inclusive: dy 8, dh 5 and a destination height of 10 give rows 0 to 1.
    const long long r1 = std::min<long long>(dh, static_cast<long long>(dst->height) - dy) - 1;
    if (r0 > r1)
        return;
    // Counts visible pixels, so 512 by 512 is enough to go parallel. The job and its column table
    // are locals here, so RunMultiProc must not return before the bands have finished.
    if (static_cast<long long>(job.n) * (r1 - r0 + 1) >= kParallelPixels)
        RunMultiProc(StretchBand, static_cast<int>(r0), static_cast<int>(r1), &job);
    else
        StretchBand(nullptr, static_cast<int>(r0), static_cast<int>(r1), &job);
}

void StretchBlockStepBlend(const RGBABlock* src, double x, double y,
                           RGBABlock* dst, int dx, int dy, int dw, int dh,
                           double stepX, double stepY, int opacity)
{
    if (dw < 1 || dh < 1 || !Usable(src) || !Usable(dst))
        return;
    int c0, c1;
    if (!ClipRun(dx, dw, dst->width, &c0, &c1))
        return;
    const int n = c1 - c0;
    std::unique_ptr<Pixel[]> scratch(new (std::nothrow) Pixel[n]);
    std::unique_ptr<int[]> cols(new (std::nothrow) int[n]);
    if (!scratch || !cols)
        return;

    // Half a source pixel is added before the shift drops the fraction: x 0 and stepX 2 give
    // columns 0, 2 and 4. The shift rounds negative positions down, and Clamp moves them to column
    // 0.
    const long long start = Trunc((x + 0.5) * 65536.0);
    const long long step = Trunc(stepX * 65536.0);
    for (int i = c0; i < c1; ++i)
        cols[i - c0] = Clamp((start + i * step) >> 16, 0, src->width - 1);

    for (int r = 0; r < dh; ++r) {
        const long long ty = static_cast<long long>(dy) + r;
        // Rows above the block are skipped, while the first row below it ends the loop. The source
        // row is computed from r directly, so skipped rows need no catching up.
        if (ty < 0)
            continue;
        if (ty >= dst->height)
            break;
        // With y 0 and stepY 2 this reads rows 1, 3 and 5.
        const int sr = Clamp(Trunc((r + 0.5) * stepY + y), 0, src->height - 1);
        const Pixel* in = src->pixels + static_cast<std::size_t>(sr) * src->width;
        for (int i = 0; i < n; ++i)
            scratch[i] = in[cols[i]];
        AeroBrushP(dst->pixels + static_cast<std::size_t>(ty) * dst->width + dx + c0, scratch.get(), n, opacity);
    }
}

void StretchBlockStepBlendBilinear(const RGBABlock* src, double x, double y,
                                   RGBABlock* dst, int dx, int dy, int dw, int dh,
                                   double stepX, double stepY, int opacity)
{
    // This test stands before the argument checks because StretchBlockStepBlend makes the same
    // ones itself.
    if (x == std::trunc(x) && y == std::trunc(y) && stepX == std::trunc(stepX) && stepY == std::trunc(stepY)) {
        StretchBlockStepBlend(src, x, y, dst, dx, dy, dw, dh, stepX, stepY, opacity);
        return;
    }
    if (dw < 1 || dh < 1 || !Usable(src) || !Usable(dst))
        return;
    int c0, c1;
    if (!ClipRun(dx, dw, dst->width, &c0, &c1))
        return;
    std::unique_ptr<Pixel[]> scratch(new (std::nothrow) Pixel[c1 - c0]);
    if (!scratch)
        return;

    const int lastCol = src->width - 1;
    const int lastRow = src->height - 1;
    const float fstep = static_cast<float>(stepX);

    for (int r = 0; r < dh; ++r) {
        const long long ty = static_cast<long long>(dy) + r;
        if (ty < 0)
            continue;
        if (ty >= dst->height)
            break;
        // A position of 2.25 blends row 2 with row 3 at fy 0.25. On the last row both pointers
        // clamp to the same row, so the vertical blend changes nothing.
        const float ys = static_cast<float>(r * stepY + y);
        const long long row = Trunc(ys);
        const float fy = ys - std::floor(ys);
        const Pixel* row0 = src->pixels + static_cast<std::size_t>(Clamp(row, 0, lastRow)) * src->width;
        const Pixel* row1 = src->pixels + static_cast<std::size_t>(Clamp(row + 1, 0, lastRow)) * src->width;

        // Walks from the unclipped left edge by the same float additions as the visible part, so
        // columns keep their sampling positions when the left side is cut off.
        float p = static_cast<float>(x);
        for (int i = 0; i < c0; ++i)
            p += fstep;

        // At this weight the lower row could shift a channel by about half a level at most, so it
        // is left out and integer arithmetic suffices.
        if (fy <= 0.002f) {
            // Horizontal only, 8-bit weights.
            for (int k = c0; k < c1; ++k, p += fstep) {
                const long long ip = Trunc(p);
                int f = static_cast<int>((p - static_cast<float>(ip)) * 256.0f);
                if (f < 0)
                    f = 0; // left of column 0
                const Pixel a = row0[Clamp(ip, 0, lastCol)];
                const Pixel b = row0[Clamp(ip + 1, 0, lastCol)];
                // With a 100, b 200 and a fraction of 0.25, f is 64 and the result is 125. The
                // shift rounds down for falling values as well.
                const int alpha = int(a & 0xffu) + (((int(b & 0xffu) - int(a & 0xffu)) * f) >> 8);
                Pixel v = 0;
                // The lowest byte decides: when it interpolates to 0 the whole pixel becomes 0, so
                // no colour remains beside a zero alpha. The float branch applies the same rule
                // after Store.
                if (alpha != 0) {
                    v = Pixel(alpha & 0xff);
                    for (int c = 8; c < 32; c += 8) {
                        const int ca = int((a >> c) & 0xffu);
                        const int cb = int((b >> c) & 0xffu);
                        v |= Pixel((ca + (((cb - ca) * f) >> 8)) & 0xff) << c;
                    }
                }
                scratch[k - c0] = v;
            }
        } else {
            const v4f vfy = Splat(fy);
            for (int k = c0; k < c1; ++k, p += fstep) {
                const long long ip = Trunc(p);
                const int i0 = Clamp(ip, 0, lastCol);
                const int i1 = Clamp(ip + 1, 0, lastCol);
                const v4f fx = Splat(p - static_cast<float>(ip));
                const v4f p00 = Load(row0[i0]);
                const v4f p10 = Load(row0[i1]);
                const v4f p01 = Load(row1[i0]);
                const v4f p11 = Load(row1[i1]);
                // Bilinear weighting, factored to need fewer multiplications. With corners 0, 100,
                // 200 and 100 and both fractions 0.5 it gives 100, their mean.
                const v4f v = p00 + (p10 - p00) * fx + vfy * (p01 - p00 + (p00 - p10 - p01 + p11) * fx);
                const Pixel px = Store(v);
                scratch[k - c0] = (px & 0xffu) == 0 ? 0 : px;
            }
        }
        AeroBrushP(dst->pixels + static_cast<std::size_t>(ty) * dst->width + dx + c0, scratch.get(), c1 - c0, opacity);
    }
}

// Nothing is clamped here, and the cast truncates, so positions must not be negative. Both rows
// are read even when fy is 0, and column i + 1 even when the fraction is 0: x 0.5, dx 1 and n 4
// read columns 0 to 4.
void StretchLineBilinearSIMD(const Pixel* row0, const Pixel* row1, Pixel* out,
                             float x, float fy, float dx, int n)
{
    const v4f wy1 = Splat(fy);
    const v4f wy0 = Splat(1.0f - fy);
    float p = x;
    for (int k = 0; k < n; ++k, p += dx) {
        const int i = static_cast<int>(p);
        const float f = p - static_cast<float>(i);
        const v4f fx = Splat(f);
        const v4f gx = Splat(1.0f - f);
        const v4f v = (Load(row0[i]) * gx) * wy0 + (Load(row0[i + 1]) * fx) * wy0 +
                      (Load(row1[i]) * gx) * wy1 + (Load(row1[i + 1]) * fx) * wy1;
        out[k] = Store(v);
    }
}

void StretchLineBilinear(const Pixel* row0, const Pixel* row1, Pixel* out,
                         float x, float fy, float dx, int n)
{
    if (n < 1)
        return;
    // Positions on whole pixels need no arithmetic. This path never reads row1, and the memcpy
    // requires that out does not overlap row0.
    if (x == std::trunc(x) && fy == 0.0f && dx == 1.0f) {
        std::memcpy(out, row0 + static_cast<int>(x), static_cast<std::size_t>(n) * sizeof(Pixel));
        return;
    }
    StretchLineBilinearSIMD(row0, row1, out, x, fy, dx, n);
}

void StretchLineBilinearSIMD(const Pixel* src, Pixel* dst, int srcLength, int dstLength)
{
    if (srcLength < 1 || dstLength < 1)
        return;
    const int last = srcLength - 1;
    // Positions start at pixel 0 with no centre offset. Enlarging 2 pixels to 4 samples 0, 0.5, 1
    // and 1.5, which gives the first, the midpoint, the second and the second again.
    const float step = static_cast<float>(srcLength) / static_cast<float>(dstLength);
    float p = 0.0f;
    for (int k = 0; k < dstLength; ++k, p += step) {
        const int i = static_cast<int>(p);
        const v4f fx = Splat(p - static_cast<float>(i));
        // The clamps repeat the last pixel where the right neighbour, or a position raised by
        // accumulated rounding, would pass the end.
        const v4f a = Load(src[i < last ? i : last]);
        const v4f b = Load(src[i + 1 < last ? i + 1 : last]);
        dst[k] = Store(a + (b - a) * fx);
    }
}

void StretchLineBilinear(const Pixel* src, Pixel* dst, int srcLength, int dstLength)
{
    if (srcLength < 1 || dstLength < 1)
        return;
    if (srcLength == dstLength) {
        std::memcpy(dst, src, static_cast<std::size_t>(srcLength) * sizeof(Pixel));
        return;
    }
    StretchLineBilinearSIMD(src, dst, srcLength, dstLength);
}

// Output pixel o averages the source span from o * step to (o + 1) * step, with partly covered end
// pixels weighted by their coverage. Shrinking 3 pixels to 2 gives a step of 1.5: the first output
// is (s0 + 0.5 s1) / 1.5, the second (0.5 s1 + s2) / 1.5.
void StretchLineTrilinearSIMD(const Pixel* src, Pixel* dst, unsigned srcLength, unsigned dstLength)
{
    if (srcLength < 1 || dstLength < 1)
        return;
    const unsigned last = srcLength - 1;
    const float step = static_cast<float>(srcLength) / static_cast<float>(dstLength);
    const v4f inverse = Splat(1.0f / step);
    // Store truncates, so a mean that rounding left slightly under a whole number would lose a
    // level without this.
    const v4f bias = Splat(0.001f);
    float end = 0.0f;
    float carried = 0.0f;
    unsigned k0 = 0;
    for (unsigned o = 0; o < dstLength; ++o) {
        end = end + step;
        const unsigned k = static_cast<unsigned>(end);
        v4f sum = Load(src[k0 < last ? k0 : last]) * Splat(1.0f - carried);
        const unsigned middleEnd = k - 1 < last ? k - 1 : last;
        // The test j < k matters when k is 0: k - 1 wraps to the largest unsigned value and
        // middleEnd becomes last.
        for (unsigned j = k0 + 1; j <= middleEnd && j < k; ++j)
            sum = sum + Load(src[j]);
        // The final span ends at srcLength, one past the last pixel; the index is clamped and the
        // weight there is close to 0.
        sum = sum + Load(src[k < last ? k : last]) * Splat(end - static_cast<float>(k));
        dst[o] = Store(sum * inverse + bias);
        carried = end - static_cast<float>(k);
        k0 = k;
    }
}

void StretchLineTrilinear(const Pixel* src, Pixel* dst, unsigned srcLength, unsigned dstLength)
{
    if (srcLength < 1 || dstLength < 1)
        return;
    if (srcLength == dstLength) {
        std::memcpy(dst, src, static_cast<std::size_t>(srcLength) * sizeof(Pixel));
        return;
    }
    // The box weights add up to the step only when each box reaches a new source pixel, so
    // enlargements go to linear interpolation instead.
    if (srcLength < dstLength) {
        StretchLineBilinear(src, dst, static_cast<int>(srcLength), static_cast<int>(dstLength));
        return;
    }
    StretchLineTrilinearSIMD(src, dst, srcLength, dstLength);
}

// Reading an image at positions that are not whole pixels. Pixel (i, j)
// covers the square (i, j) ... (i + 1, j + 1); its centre is (i + 0.5, j + 0.5).
// Inline: the readers run once per destination pixel, from any number of
// threads; they keep no state and allocate nothing. Every reader stays inside
// its block, whatever the coordinates (NaN reads as outside, or as 0 where the
// reader wraps). Mip-mapped reads are in raster/mipmap.h.
//
// The readers of one family share a signature so that callers can hold them in a
// function pointer: (block, x, y, footprint width, footprint height).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/pixel.h"
#include "raster/byteblock.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

namespace nSampling {

// floor() for values well inside the int range, without a library call.
inline int FloorInt(double v)
{
    const int i = int(v);
    return v < i ? i - 1 : i;
}

inline int FloorInt(float v)
{
    const int i = int(v);
    return v < float(i) ? i - 1 : i;
}

// One axis of a box read: first and last index with their weights.
struct BoxSpan {
    int first, last;
    double wFirst, wLast;
};

// Clips [start, start + size) to [0, limit); false when the box misses.
// lowEdge: the far edge at or below which a box left of the block gives nothing.
inline bool ClipSpan(double start, double size, int limit, double lowEdge, BoxSpan& s)
{
    if (std::isnan(start) || std::isnan(size))
        return false;
    bool zeroFirst = false, zeroLast = false;
    if (start < 0) {
        const double r = start + size;
        if (r <= lowEdge)
            return false;
        if (r < 1) {
            start = r - 1;
            size = 1;
            zeroFirst = true;
        } else {
            start = 0;
            size = r;
        }
    }
    if (start + size >= limit) {
        if (start >= limit - 1e-5)
            return false;
        size = limit - start - 1e-5;
        if (size < 1) {
            size = 1;
            zeroLast = true;
        }
    }
    s.first = FloorInt(start);
    s.last = FloorInt(start + size);
    s.wFirst = zeroFirst ? 0.0 : 1 - (start - s.first);
    s.wLast = zeroLast ? 0.0 : (start + size) - s.last;
    // An index outside the block only ever carries weight 0; keep it out of reach.
    if (s.last > limit - 1) {
        s.last = limit - 1;
        s.wLast = 0.0;
    }
    return true;
}

inline double SpanWeight(const BoxSpan& s, int i)
{
    return i == s.first ? s.wFirst : i == s.last ? s.wLast : 1.0;
}

// Bilinear value of one channel plus the bias, truncated.
template <typename T>
inline int Bilinear(T p00, T p10, T p01, T p11, T fx, T fy, T bias)
{
    return int(p00 + fx * (p10 - p00) + fy * (p01 - p00 + fx * (p00 - p10 - p01 + p11)) + bias);
}

template <typename T>
inline T Channel(Pixel p, int c)
{
    return T((p >> (8 * c)) & 0xffu);
}

// The four neighbours combined channel by channel, alpha first: 0 alpha gives the
// transparent pixel.
template <typename T>
inline Pixel Combine(Pixel p00, Pixel p10, Pixel p01, Pixel p11, T fx, T fy, T bias)
{
    const int a = Bilinear<T>(Channel<T>(p00, 0), Channel<T>(p10, 0), Channel<T>(p01, 0), Channel<T>(p11, 0), fx, fy,
                              bias);
    if (a == 0)
        return 0;
    Pixel out = Pixel(a) & 0xffu;
    for (int c = 1; c < 4; ++c)
        out |= (Pixel(Bilinear<T>(Channel<T>(p00, c), Channel<T>(p10, c), Channel<T>(p01, c), Channel<T>(p11, c), fx,
                                  fy, bias)) &
                0xffu)
             << (8 * c);
    return out;
}

#if defined(__SSE2__)
// The same four channels at once, with the same operations in the same order,
// so the result is the scalar one bit for bit.
template <>
inline Pixel Combine<double>(Pixel p00, Pixel p10, Pixel p01, Pixel p11, double fx, double fy, double bias)
{
    const __m128i zero = _mm_setzero_si128();
    auto widen = [zero](Pixel p, __m128d& low, __m128d& high) {
        const __m128i v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero);
        low = _mm_cvtepi32_pd(v);
        high = _mm_cvtepi32_pd(_mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    };
    __m128d a0, a1, b0, b1, c0, c1, d0, d1;
    widen(p00, a0, a1);
    widen(p10, b0, b1);
    widen(p01, c0, c1);
    widen(p11, d0, d1);
    const __m128d X = _mm_set1_pd(fx), Y = _mm_set1_pd(fy), B = _mm_set1_pd(bias);
    auto mix = [&](__m128d a, __m128d b, __m128d c, __m128d d) {
        const __m128d across = _mm_add_pd(a, _mm_mul_pd(X, _mm_sub_pd(b, a)));
        const __m128d cross = _mm_add_pd(_mm_sub_pd(_mm_sub_pd(a, b), c), d);
        const __m128d down = _mm_add_pd(_mm_sub_pd(c, a), _mm_mul_pd(X, cross));
        return _mm_cvttpd_epi32(_mm_add_pd(_mm_add_pd(across, _mm_mul_pd(Y, down)), B));
    };
    const __m128i low = mix(a0, b0, c0, d0);
    if (_mm_cvtsi128_si32(low) == 0)
        return 0;
    const __m128i all = _mm_unpacklo_epi64(low, mix(a1, b1, c1, d1));
    const __m128i bytes = _mm_and_si128(all, _mm_set1_epi32(0xff));
    return Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(bytes, zero), zero)));
}
#endif

inline const Pixel* Row(const RGBABlock* b, int y)
{
    return b->pixels + std::size_t(y) * std::size_t(b->width);
}

// v wrapped into [0, n): the remainder of v / n, plus n when negative; NaN and
// infinities give 0.
inline double Wrap(double v, int n)
{
    const double dn = n;
    if (v >= 0 && v < dn)
        return v;
    double r;
    if (std::fabs(v) < 1.0e15) {
        // v - k n is exact for the k that floor(v / n) gives, or one off it when the
        // division rounded across a whole number.
        long long k = static_cast<long long>(v / dn);
        if (v < static_cast<double>(k) * dn)
            --k;
        r = v - static_cast<double>(k) * dn;
        if (r >= dn)
            r -= dn;
    } else {
        r = std::fmod(v, dn);
        if (r < 0)
            r += dn;
    }
    return r >= 0 && r < dn ? r : 0.0;  // also 0 for NaN
}

// trunc(v) wrapped into [0, n) as an index.
inline int WrapIndex(double v, int n)
{
    if (std::fabs(v) < 2.0e9) {
        long long i = static_cast<long long>(v) % n;
        return int(i < 0 ? i + n : i);
    }
    return int(Wrap(std::trunc(v), n));
}

// The index i clamped into [0, n).
inline int ClampIndex(double v, int n)
{
    return v >= 0 ? (v < n ? int(v) : n - 1) : 0;
}

// Shared bilinear read with transparent neighbours outside the block.
template <typename T>
[[nodiscard]] inline Pixel ReadClipped(const RGBABlock* block, T x, T y, T bias)
{
    const int W = block->width, H = block->height;
    const T xp = x - T(0.5), yp = y - T(0.5);
    if (!(xp > T(-1)) || !(yp > T(-1)) || !(xp < T(W)) || !(yp < T(H)))
        return 0;
    const int i = FloorInt(xp), j = FloorInt(yp);
    const T fi = T(i), fj = T(j);
    const bool c0 = i >= 0, c1 = i + 1 < W;
    const Pixel* r0 = j >= 0 ? Row(block, j) : nullptr;
    const Pixel* r1 = j + 1 < H ? Row(block, j + 1) : nullptr;
    const Pixel p00 = r0 && c0 ? r0[i] : 0, p10 = r0 && c1 ? r0[i + 1] : 0;
    const Pixel p01 = r1 && c0 ? r1[i] : 0, p11 = r1 && c1 ? r1[i + 1] : 0;
    return Combine<T>(p00, p10, p01, p11, xp - fi, yp - fj, bias);
}

} // namespace nSampling

// Bilinear read at (x, y); neighbours outside the block count as transparent, so a read
// half a pixel beyond an edge fades out. 0 from half a pixel past the edge pixels' centres.
[[nodiscard]] inline Pixel ReadSubPixel(const RGBABlock* block, double x, double y)
{
    return nSampling::ReadClipped<double>(block, x, y, 1e-5);
}

// The same in single precision.
[[nodiscard]] inline Pixel ReadSubPixelf(const RGBABlock* block, float x, float y)
{
    return nSampling::ReadClipped<float>(block, x, y, 0.001f);
}

// The same for points whose four neighbours the caller keeps inside the block; a
// neighbour outside reads the nearest edge pixel.
[[nodiscard]] inline Pixel ReadSubPixelNoClipf(const RGBABlock* block, float x, float y)
{
    using namespace nSampling;
    const int W = block->width, H = block->height;
    float xp = x - 0.5f, yp = y - 0.5f;
    // Only rounding can take a point outside; keep it within one pixel of the block.
    xp = xp > -1.0f ? (xp < float(W) ? xp : float(W)) : -1.0f;
    yp = yp > -1.0f ? (yp < float(H) ? yp : float(H)) : -1.0f;
    const int i = FloorInt(xp), j = FloorInt(yp);
    const float fi = float(i), fj = float(j);
    const int i0 = ClampIndex(i, W), i1 = ClampIndex(i + 1, W);
    const Pixel* r0 = Row(block, ClampIndex(j, H));
    const Pixel* r1 = Row(block, ClampIndex(j + 1, H));
    return Combine<float>(r0[i0], r0[i1], r1[i0], r1[i1], xp - fi, yp - fj, 0.001f);
}

// Bilinear read of a tiled image: positions wrap around the block.
[[nodiscard]] inline Pixel ReadTilePixel(const RGBABlock* block, double x, double y)
{
    using namespace nSampling;
    const int W = block->width, H = block->height;
    const double xp = Wrap(x - 0.5, W), yp = Wrap(y - 0.5, H);
    const int i = int(xp), j = int(yp);
    const int i1 = i + 1 < W ? i + 1 : 0, j1 = j + 1 < H ? j + 1 : 0;
    const Pixel* r0 = Row(block, j);
    const Pixel* r1 = Row(block, j1);
    return Combine<double>(r0[i], r0[i1], r1[i], r1[i1], xp - i, yp - j, 0.0);
}

// The same for one 8-bit sample.
[[nodiscard]] inline unsigned ReadTileBytePixel(const ByteBlock* block, double x, double y)
{
    using namespace nSampling;
    const int W = block->width, H = block->height;
    const double xp = Wrap(x - 0.5, W), yp = Wrap(y - 0.5, H);
    const int i = int(xp), j = int(yp);
    const int i1 = i + 1 < W ? i + 1 : 0, j1 = j + 1 < H ? j + 1 : 0;
    const std::uint8_t* r0 = block->samples + std::size_t(j) * W;
    const std::uint8_t* r1 = block->samples + std::size_t(j1) * W;
    return unsigned(Bilinear<double>(r0[i], r0[i1], r1[i], r1[i1], xp - i, yp - j, 0.0)) & 0xffu;
}

// Nearest pixel (trunc x, trunc y) for points the caller keeps inside the block; a point
// outside reads the nearest edge pixel. The footprint is ignored.
inline Pixel FastReadPixelNoClip(const RGBABlock* block, double x, double y, double = 0, double = 0)
{
    using namespace nSampling;
    return Row(block, ClampIndex(y, block->height))[ClampIndex(x, block->width)];
}

// Nearest pixel; 0 outside the block. The footprint is ignored.
inline Pixel FastReadPixel(const RGBABlock* block, double x, double y, double = 0, double = 0)
{
    if (!(x >= 0) || !(y >= 0) || !(x < block->width) || !(y < block->height))
        return 0;
    return nSampling::Row(block, int(y))[int(x)];
}

// Nearest pixel of a tiled image: trunc x and trunc y wrap around the block.
inline Pixel FastReadPixelTile(const RGBABlock* block, double x, double y, double = 0, double = 0)
{
    using namespace nSampling;
    return Row(block, WrapIndex(y, block->height))[WrapIndex(x, block->width)];
}

// The channel-by-channel average of block over a box of sx x sy centred on
// (x, y), each pixel weighted by its overlap; a size below 1 counts as 1; the
// part of the box outside the block counts as transparent; 0 when the box
// misses the block. No colour byte exceeds the alpha.
[[nodiscard]] inline Pixel ReadPixels(const RGBABlock* block, double x, double y, double sx, double sy)
{
    using namespace nSampling;
    double w = std::fabs(sx), h = std::fabs(sy);
    if (w < 1)
        w = 1;
    if (h < 1)
        h = 1;
    const double area = w * h;
    BoxSpan cols, rows;
    if (!ClipSpan(x - 0.5 * w, w, block->width, 0.0, cols) || !ClipSpan(y - 0.5 * h, h, block->height, 1e-5, rows))
        return 0;
    double sum[4] = {0, 0, 0, 0};
    for (int j = rows.first; j <= rows.last; ++j) {
        const double wy = SpanWeight(rows, j);
        if (wy == 0)
            continue;
        const Pixel* row = Row(block, j);
        for (int i = cols.first; i <= cols.last; ++i) {
            const double wxy = SpanWeight(cols, i) * wy;
            if (wxy == 0)
                continue;
            const Pixel p = row[i];
            sum[0] += wxy * double(p & 0xffu);
            sum[1] += wxy * double((p >> 8) & 0xffu);
            sum[2] += wxy * double((p >> 16) & 0xffu);
            sum[3] += wxy * double(p >> 24);
        }
    }
    const double inv = 1 / area;
    const unsigned a = std::min(255u, unsigned(sum[0] * inv + 0.01));
    Pixel out = a;
    for (int c = 1; c < 4; ++c)
        out |= Pixel(std::min(a, unsigned(sum[c] * inv + 0.01))) << (8 * c);
    return out;
}

// The same box average of one 8-bit sample, 0 to 255.
[[nodiscard]] inline unsigned ReadBytePixels(const ByteBlock* block, double x, double y, double sx, double sy)
{
    using namespace nSampling;
    double w = std::fabs(sx), h = std::fabs(sy);
    if (w < 1)
        w = 1;
    if (h < 1)
        h = 1;
    const double area = w * h;
    BoxSpan cols, rows;
    if (!ClipSpan(x - 0.5 * w, w, block->width, 0.0, cols) || !ClipSpan(y - 0.5 * h, h, block->height, 1e-5, rows))
        return 0;
    double sum = 0;
    for (int j = rows.first; j <= rows.last; ++j) {
        const double wy = SpanWeight(rows, j);
        if (wy == 0)
            continue;
        const std::uint8_t* row = block->samples + std::size_t(j) * block->width;
        for (int i = cols.first; i <= cols.last; ++i) {
            const double wxy = SpanWeight(cols, i) * wy;
            if (wxy != 0)
                sum += wxy * row[i];
        }
    }
    return std::min(255u, unsigned(sum / area + 1e-5));
}

// n box reads at (x, y), (x + dx, y + dy), ...
void ReadPixelsLine(const RGBABlock* block, double x, double y, double sx, double sy, double dx, double dy, Pixel* out,
                    int n);

// n nearest-pixel reads along a line, 0 for points outside the block. A line inside the
// block is read without per-point tests; a unit step along a row is copied.
void FastReadPixelsLine(const RGBABlock* block, double x, double y, double dx, double dy, Pixel* out, int n);

// A bilinear read with pixel centres at half-integers; with field 1 or 2 only
// the rows of that field are read (vertical neighbours two rows apart). 0 left
// of or above -0.5 and beyond width - 0.5 or height - 0.5; 0 when alpha is 0.
inline Pixel FieldReadPixel(const RGBABlock* block, double x, double y, nField::eFieldPosition field)
{
    const int W = block->width, H = block->height;
    if (!(x > -0.5) || !(y > -0.5) || !(x <= double(float(W - 0.5))) || !(y <= double(float(H - 0.5))))
        return 0;
    const double xp = std::max(x - 0.5, 0.0), yp = y - 0.5;
    const int i = nSampling::FloorInt(xp), j = nSampling::FloorInt(yp);
    const double fx = xp - i, fy = yp - j;
    int r0, r1;
    double f;
    if (field == nField::kFrame) {
        r0 = j;
        r1 = j + 1;
        f = fy;
    } else if ((field == nField::kOddField) == ((j & 1) != 0)) {
        r0 = j;
        r1 = j + 2;
        f = fy / 2;
    } else {
        r0 = j - 1;
        r1 = j + 1;
        f = fy / 2 + 0.5;
    }
    r0 = std::clamp(r0, 0, H - 1);
    r1 = std::clamp(r1, 0, H - 1);
    const bool right = i + 1 < W;
    const Pixel* top = nSampling::Row(block, r0);
    const Pixel* bottom = nSampling::Row(block, r1);
    const Pixel p00 = top[i], p01 = bottom[i];
    const Pixel p10 = right ? top[i + 1] : 0, p11 = right ? bottom[i + 1] : 0;
    return nSampling::Combine<double>(p00, p10, p01, p11, fx, f, double(0.001f));
}

// The same for a tiled image: columns wrap, and rows wrap within the field.
Pixel FieldReadPixelTile(const RGBABlock* block, double x, double y, nField::eFieldPosition field);

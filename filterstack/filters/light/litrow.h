// One row of the lighting engine over a black base, in passes over plain
// arrays that the compiler vectorises, over the columns between the row's
// first and last pixels that are not clear: the source unmultiplied into channel
// planes, the ambient lights added in their order, each spot's cone cosine,
// then its strength (the falloff index found from the cone cosine by the
// light's bounds, or by the arc cosine one pixel at a time where they do not
// settle it) and its light, and last the sums clamped and premultiplied. Every step keeps the arithmetic of
// the one-pixel forms of cFloatPixel, so the bytes are the same.
//
// Each file that builds the kernel for an instruction set includes this
// header; the kernel has internal linkage so that each keeps its own code.
#pragma once

#include "core/pixel.h"
#include "filterstack/filters/light/lighting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace nFilterStack {

// One spot on a row: the columns its cone may reach and the parts of the
// light-to-pixel vector and of its dot product with the axis that do not
// change with x.
struct cSpotOnRow {
    cLighting const* light;
    int first;
    int last;
    double rowLength2;
    double rowDot;
};

// A row to light: the premultiplied source, the destination, the ambient
// lights and the spots in order, and scratch of kLitRowPlanes × width floats.
struct cLitRow {
    static constexpr int kLitRowPlanes = 8;
    Pixel const* source;
    Pixel* out;
    int width;
    cLighting const* const* ambient;
    int ambientCount;
    cSpotOnRow const* spots;
    int spotCount;
    float* scratch;
};

// The kernel built for AVX2, null when this build has none.
using tLitRowRun = void (*)(cLitRow const& row);
tLitRowRun LitRowAVX2();

namespace {

namespace nLitRow {

// Each channel c × 255 / alpha truncated, at most 255 (0 for alpha 0): a
// float quotient of operands below 2^16 lies within 2^-9 of the true one, and
// a true quotient that is not whole lies 1/255 or more from the next integer,
// so truncating gives the integer rule's byte.
inline void Unmultiply(Pixel const* __restrict source, int n, float* __restrict r, float* __restrict g,
                       float* __restrict b)
{
    auto channel = [](unsigned c, float divisor, int some) {
        int const q = static_cast<int>(static_cast<float>(static_cast<int>(c)) * 255.0f / divisor);
        return static_cast<float>(std::min(q, 255) * some);
    };
    for (int x = 0; x < n; ++x) {
        Pixel const p = source[x];
        int const a = static_cast<int>(p & 0xffu);
        float const divisor = std::max(static_cast<float>(a), 1.0f);
        int const some = a > 0;
        r[x] = channel((p >> 8) & 0xffu, divisor, some);
        g[x] = channel((p >> 16) & 0xffu, divisor, some);
        b[x] = channel(p >> 24, divisor, some);
    }
}

// sum += (v × colour) × k per pixel; the product of two bytes is exact.
inline void AddLight(float* __restrict sum, float const* __restrict v, float colour, float k, int first, int last)
{
    for (int x = first; x <= last; ++x)
        sum[x] += v[x] * colour * k;
}

inline void AddLight(float* __restrict sum, float const* __restrict v, float colour, float const* __restrict k,
                     int first, int last)
{
    for (int x = first; x <= last; ++x)
        sum[x] += v[x] * colour * k[x];
}

// The cosine of the angle between the spot's axis and the way to each pixel.
inline void ConeCosines(cSpotOnRow const& spot, float* __restrict c)
{
    cLighting const& light = *spot.light;
    double const px = light.position.x;
    double const ax = light.axis.x;
    double const rowLength2 = spot.rowLength2;
    double const rowDot = spot.rowDot;
    for (int x = spot.first; x <= spot.last; ++x) {
        double const vx = static_cast<double>(x) - px;
        float const length = static_cast<float>(std::sqrt(vx * vx + rowLength2));
        float const reciprocal = 1.0f / (length == 0.0f ? 1.0f : length);
        float const inverse = length == 0.0f ? 100000.0f : reciprocal;
        c[x] = static_cast<float>((vx * ax + rowDot) * static_cast<double>(inverse));
    }
}

// The falloff index of each cosine into index (as a float), by the light's
// bounds: a guess from an arc cosine within a few millionths (Abramowitz and
// Stegun 4.4.46), moved by one where the bounds say so, then checked against
// them. False when a guess was further off (a cone so narrow that a
// millionth is an index); a cosine below -1 or not a number has index 0, as
// its arc cosine is not a number.
inline int ConeIndex(float const* b, float inverse, float cosine, bool& bad)
{
    float const a = cosine < 0.0f ? -cosine : cosine;
    float const poly =
        ((((((-0.0012624911f * a + 0.0066700901f) * a - 0.0170881256f) * a + 0.0308918810f) * a - 0.0501743046f) * a +
          0.0889789874f) *
             a -
         0.2145988016f) *
            a +
        1.5707963050f;
    float const rest = 1.0f - a;
    float const t = std::sqrt(rest > 0.0f ? rest : 0.0f) * poly;
    float const angle = cosine < 0.0f ? 3.14159265f - t : t;
    float const at = 1024.0f * (angle * inverse);
    int g = at > 0.0f ? (at >= 1024.0f ? 1024 : static_cast<int>(at)) : 0;
    // Index g holds for bounds[g + 1] <= cosine < bounds[g].
    g += static_cast<int>(cosine < b[g + 1]) - static_cast<int>(cosine >= b[g]);
    bool const settled = cosine < b[g] && cosine >= b[g + 1];
    bool const none = !(cosine >= -1.0f);
    bad = bad || !(settled || none);
    return none ? 0 : g;
}

inline bool ConeIndices(cLighting const& light, float const* __restrict c, float* __restrict index, int first,
                        int last)
{
    float const* const b = light.bounds.data();
    float const inverse = light.inverseHalfAngle;
    bool bad = false;
    int x = first;
#if defined(__AVX2__)
    // The same steps eight at a time, the bounds gathered.
    __m256 const zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    for (; x + 7 <= last; x += 8) {
        __m256 const cosine = _mm256_loadu_ps(c + x);
        __m256 const negative = _mm256_cmp_ps(cosine, zero, _CMP_LT_OQ);
        __m256 const a = _mm256_blendv_ps(cosine, _mm256_sub_ps(zero, cosine), negative);
        auto step = [&](__m256 p, float k) { return _mm256_add_ps(_mm256_mul_ps(p, a), _mm256_set1_ps(k)); };
        __m256 poly = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(-0.0012624911f), a), _mm256_set1_ps(0.0066700901f));
        poly = step(poly, -0.0170881256f);
        poly = step(poly, 0.0308918810f);
        poly = step(poly, -0.0501743046f);
        poly = step(poly, 0.0889789874f);
        poly = step(poly, -0.2145988016f);
        poly = step(poly, 1.5707963050f);
        __m256 const rest = _mm256_max_ps(_mm256_sub_ps(one, a), zero);
        __m256 const t = _mm256_mul_ps(_mm256_sqrt_ps(rest), poly);
        __m256 const angle = _mm256_blendv_ps(t, _mm256_sub_ps(_mm256_set1_ps(3.14159265f), t), negative);
        __m256 const at = _mm256_mul_ps(_mm256_set1_ps(1024.0f), _mm256_mul_ps(angle, _mm256_set1_ps(inverse)));
        // Not a number and at most 0 give 0; truncation, at most 1024.
        __m256 const clamped = _mm256_min_ps(_mm256_and_ps(at, _mm256_cmp_ps(at, zero, _CMP_GT_OQ)),
                                             _mm256_set1_ps(1024.0f));
        __m256i const g = _mm256_cvttps_epi32(clamped);
        // The guess is nearly always right: the lanes it is not are moved one
        // by one.
        __m256 const above = _mm256_i32gather_ps(b, g, 4);
        __m256 const below = _mm256_i32gather_ps(b + 1, g, 4);
        __m256 const settled =
            _mm256_and_ps(_mm256_cmp_ps(cosine, above, _CMP_LT_OQ), _mm256_cmp_ps(cosine, below, _CMP_GE_OQ));
        __m256 const none = _mm256_cmp_ps(cosine, _mm256_set1_ps(-1.0f), _CMP_NGE_UQ);
        _mm256_storeu_ps(index + x, _mm256_andnot_ps(none, _mm256_cvtepi32_ps(g)));
        int const moved = ~_mm256_movemask_ps(_mm256_or_ps(settled, none)) & 0xFF;
        for (int lane = 0; lane < 8; ++lane)
            if (moved & (1 << lane))
                index[x + lane] = static_cast<float>(ConeIndex(b, inverse, c[x + lane], bad));
    }
#endif
    for (; x <= last; ++x)
        index[x] = static_cast<float>(ConeIndex(b, inverse, c[x], bad));
    return !bad;
}

// The spot's factor × falloff per pixel in place of its cosine; 0 outside the
// cone. index is scratch of the row's width.
inline void Strengths(cLighting const& light, float* __restrict c, float* __restrict index, int first, int last)
{
    if (light.bounded && ConeIndices(light, c, index, first, last)) {
        float const* __restrict const table = light.table.data();
        float const cosHalfAngle = light.cosHalfAngle, factor = light.factor;
        int x = first;
#if defined(__AVX2__)
        for (; x + 7 <= last; x += 8) {
            __m256 const cosine = _mm256_loadu_ps(c + x);
            __m256 const entry = _mm256_i32gather_ps(table, _mm256_cvttps_epi32(_mm256_loadu_ps(index + x)), 4);
            __m256 const outside = _mm256_cmp_ps(_mm256_set1_ps(cosHalfAngle), cosine, _CMP_GT_OQ);
            _mm256_storeu_ps(c + x, _mm256_andnot_ps(outside, _mm256_mul_ps(_mm256_set1_ps(factor), entry)));
        }
#endif
        for (; x <= last; ++x)
            c[x] = cosHalfAngle > c[x] ? 0.0f : factor * table[static_cast<int>(index[x])];
        return;
    }
    for (int x = first; x <= last; ++x) {
        float const cosine = c[x];
        c[x] = light.cosHalfAngle > cosine ? 0.0f : light.factor * light.table[light.ConeIndex(cosine)];
    }
}

// The sums clamped to 0 .. 255, truncated and premultiplied by the source's alpha.
inline void Convert(Pixel const* __restrict source, float const* __restrict r, float const* __restrict g,
                    float const* __restrict b, Pixel* __restrict out, int n)
{
    auto byte = [](float v, unsigned a) {
        float const c = v > 0.0f ? (v > 255.0f ? 255.0f : v) : 0.0f;
        unsigned const t = static_cast<unsigned>(static_cast<int>(c)) * a + 128u;
        return (t + (t >> 8)) >> 8;
    };
    for (int x = 0; x < n; ++x) {
        unsigned const a = source[x] & 0xffu;
        out[x] = a | byte(r[x], a) << 8 | byte(g[x], a) << 16 | byte(b[x], a) << 24;
    }
}

inline void Run(cLitRow const& row)
{
    int const n = row.width;
    std::size_t const w = static_cast<std::size_t>(n);
    float* const vr = row.scratch;
    float* const vg = vr + w;
    float* const vb = vg + w;
    float* const sr = vb + w;
    float* const sg = sr + w;
    float* const sb = sg + w;
    float* const k = sb + w;
    float* const index = k + w;
    // A clear pixel comes out clear whatever the lights: only the columns
    // from the first to the last pixel with some alpha are lit.
    int lo = 0, hi = n - 1;
    while (lo <= hi && (row.source[lo] & 0xffu) == 0)
        row.out[lo++] = 0;
    while (hi >= lo && (row.source[hi] & 0xffu) == 0)
        row.out[hi--] = 0;
    if (lo > hi)
        return;
    int const m = hi - lo + 1;
    Unmultiply(row.source + lo, m, vr + lo, vg + lo, vb + lo);
    for (int x = lo; x <= hi; ++x) {
        sr[x] = 0.0f;
        sg[x] = 0.0f;
        sb[x] = 0.0f;
    }
    for (int i = 0; i < row.ambientCount; ++i) {
        cLighting const& light = *row.ambient[i];
        AddLight(sr, vr, static_cast<float>(nPixel::Red(light.colour)), light.factor, lo, hi);
        AddLight(sg, vg, static_cast<float>(nPixel::Green(light.colour)), light.factor, lo, hi);
        AddLight(sb, vb, static_cast<float>(nPixel::Blue(light.colour)), light.factor, lo, hi);
    }
    for (int i = 0; i < row.spotCount; ++i) {
        cSpotOnRow spot = row.spots[i];
        spot.first = std::max(spot.first, lo);
        spot.last = std::min(spot.last, hi);
        if (spot.first > spot.last)
            continue;
        cLighting const& light = *spot.light;
        ConeCosines(spot, k);
        Strengths(light, k, index, spot.first, spot.last);
        AddLight(sr, vr, static_cast<float>(nPixel::Red(light.colour)), k, spot.first, spot.last);
        AddLight(sg, vg, static_cast<float>(nPixel::Green(light.colour)), k, spot.first, spot.last);
        AddLight(sb, vb, static_cast<float>(nPixel::Blue(light.colour)), k, spot.first, spot.last);
    }
    Convert(row.source + lo, sr + lo, sg + lo, sb + lo, row.out + lo, m);
}

} // namespace nLitRow

} // namespace

} // namespace nFilterStack

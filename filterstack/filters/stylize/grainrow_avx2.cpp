// One row of Grain in AVX2, eight pixels at a time, a channel to a vector:
// the noise enlarged with the blit's float arithmetic (same products and sums
// in the same order, clamped and truncated as it stores them), then the
// source's straight colours plus the noise, premultiplied, as the row form
// computes them.
#include "filterstack/filters/stylize/grainrows.h"

#include "raster/unmultiply.h"

#include <immintrin.h>

#include <cstring>

namespace nFilterStack::nGrain {

namespace {

#define GRAIN_INLINE inline __attribute__((always_inline))

struct cNoiseTaps {
    __m256i a, b, c, d; // row0 at i0 and i1, row1 at i0 and i1
    __m256 gx, fx, wy0, wy1;
};

// The enlarged noise byte of the channel at shift.
GRAIN_INLINE __m256i Noise(cNoiseTaps const& t, int shift)
{
    __m256i const byte = _mm256_set1_epi32(255);
    auto channel = [&](__m256i p) {
        return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srl_epi32(p, _mm_cvtsi32_si128(shift)), byte));
    };
    __m256 v = _mm256_mul_ps(_mm256_mul_ps(channel(t.a), t.gx), t.wy0);
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_mul_ps(channel(t.b), t.fx), t.wy0));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_mul_ps(channel(t.c), t.gx), t.wy1));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_mul_ps(channel(t.d), t.fx), t.wy1));
    v = _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
    return _mm256_cvttps_epi32(v);
}

// clamp(c + ((n − 128) × k) >> 8) to 0 … 255.
GRAIN_INLINE __m256i Plus(__m256i c, __m256i n, int k)
{
    __m256i const g =
        _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(n, _mm256_set1_epi32(128)), _mm256_set1_epi32(k)), 8);
    return _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(c, g), _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

// c × a / 255 rounded (nUnmultiply::PremultiplyByte).
GRAIN_INLINE __m256i Premultiplied(__m256i c, __m256i a)
{
    __m256i const t = _mm256_add_epi32(_mm256_mullo_epi32(c, a), _mm256_set1_epi32(128));
    return _mm256_srli_epi32(_mm256_add_epi32(t, _mm256_srli_epi32(t, 8)), 8);
}

// c × 255 / alpha truncated, at most 255, with m from the unmultiply table
// (nUnmultiply::UnmultiplyByte; the product fits 32 bits unsigned).
GRAIN_INLINE __m256i Straight(__m256i c, __m256i m)
{
    return _mm256_min_epu32(_mm256_srli_epi32(_mm256_mullo_epi32(c, m), 16), _mm256_set1_epi32(255));
}

GRAIN_INLINE void Eight(Pixel const* src, Pixel* out, Pixel const* row0, Pixel const* row1, __m256 wy0, __m256 wy1,
                        cColumns const& columns, int x, cStrength const& k)
{
    cNoiseTaps t;
    int const from = columns.base[x / 8];
    if (from >= 0) {
        // The eight noise pixels the group reads, moved into place.
        __m256i const c0 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.o0 + x));
        __m256i const c1 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.o1 + x));
        __m256i const p0 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(row0 + from));
        __m256i const p1 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(row1 + from));
        t.a = _mm256_permutevar8x32_epi32(p0, c0);
        t.b = _mm256_permutevar8x32_epi32(p0, c1);
        t.c = _mm256_permutevar8x32_epi32(p1, c0);
        t.d = _mm256_permutevar8x32_epi32(p1, c1);
    } else {
        __m256i const c0 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.i0 + x));
        __m256i const c1 = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.i1 + x));
        t.a = _mm256_i32gather_epi32(reinterpret_cast<int const*>(row0), c0, 4);
        t.b = _mm256_i32gather_epi32(reinterpret_cast<int const*>(row0), c1, 4);
        t.c = _mm256_i32gather_epi32(reinterpret_cast<int const*>(row1), c0, 4);
        t.d = _mm256_i32gather_epi32(reinterpret_cast<int const*>(row1), c1, 4);
    }
    t.fx = _mm256_loadu_ps(columns.fx + x);
    t.gx = _mm256_sub_ps(_mm256_set1_ps(1.0f), t.fx);
    t.wy0 = wy0;
    t.wy1 = wy1;

    __m256i const s = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src));
    __m256i const byte = _mm256_set1_epi32(255);
    __m256i const a = _mm256_and_si256(s, byte);
    __m256i const m = _mm256_i32gather_epi32(reinterpret_cast<int const*>(nUnmultiply::kTable.m), a, 4);
    __m256i const r = Straight(_mm256_and_si256(_mm256_srli_epi32(s, 8), byte), m);
    __m256i const g = Straight(_mm256_and_si256(_mm256_srli_epi32(s, 16), byte), m);
    __m256i const b = Straight(_mm256_srli_epi32(s, 24), m);

    __m256i const nA = Noise(t, 0);
    __m256i const nR = k.monochrome ? nA : Noise(t, 8);
    __m256i const nG = k.monochrome ? nA : Noise(t, 16);
    __m256i const nB = k.monochrome ? nA : Noise(t, 24);
    __m256i const A = Plus(a, nA, k.alpha);
    __m256i const R = Premultiplied(Plus(r, nR, k.red), A), G = Premultiplied(Plus(g, nG, k.green), A),
                  B = Premultiplied(Plus(b, nB, k.blue), A);
    __m256i const p =
        _mm256_or_si256(_mm256_or_si256(A, _mm256_slli_epi32(R, 8)),
                        _mm256_or_si256(_mm256_slli_epi32(G, 16), _mm256_slli_epi32(B, 24)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), p);
}

void FusedRow(Pixel const* src, Pixel* out, int n, Pixel const* row0, Pixel const* row1, float fy,
              cColumns const& columns, cStrength const& k)
{
    __m256 const wy0 = _mm256_set1_ps(1.0f - fy), wy1 = _mm256_set1_ps(fy);
    int x = 0;
    for (; x + 8 <= n; x += 8)
        Eight(src + x, out + x, row0, row1, wy0, wy1, columns, x, k);
    if (x < n) {
        // The last pixels through a padded group (the tables are padded).
        Pixel in[8] = {}, done[8];
        std::memcpy(in, src + x, sizeof(Pixel) * unsigned(n - x));
        Eight(in, done, row0, row1, wy0, wy1, columns, x, k);
        std::memcpy(out + x, done, sizeof(Pixel) * unsigned(n - x));
    }
}

} // namespace

tFusedRow FusedRowAVX2()
{
    return FusedRow;
}

} // namespace nFilterStack::nGrain

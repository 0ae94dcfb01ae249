// Grain's rows in AVX2, eight pixels at a time, a channel to a vector: the
// noise enlarged with the blit's float arithmetic (same products and sums in
// the same order, truncated as it stores them; the products along a noise row
// taken once for the frame rows that read it), then the source's straight
// colours plus the noise, premultiplied, as the row form computes them.
#include "filterstack/filters/stylize/grainrows.h"

#include "raster/unmultiply.h"

#include <immintrin.h>

#include <cstring>

namespace nFilterStack::nGrain {

namespace {

#define GRAIN_INLINE inline __attribute__((always_inline))

// A channel's byte of eight pixels as floats.
GRAIN_INLINE __m256 Channel(__m256i p, int shift)
{
    return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srl_epi32(p, _mm_cvtsi32_si128(shift)), _mm256_set1_epi32(255)));
}

// The blit's first products of eight columns of one noise row: the bytes at
// i0 times 1 − fx and at i1 times fx.
GRAIN_INLINE void ProductsOfEight(Pixel const* noise, float* products, std::size_t stride, cColumns const& columns,
                                  int x, int channels)
{
    __m256i a, b;
    int const from = columns.base[x / 8];
    if (from >= 0) {
        // The eight noise pixels the group reads, moved into place.
        __m256i const p = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(noise + from));
        a = _mm256_permutevar8x32_epi32(p, _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.o0 + x)));
        b = _mm256_permutevar8x32_epi32(p, _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.o1 + x)));
    } else {
        a = _mm256_i32gather_epi32(reinterpret_cast<int const*>(noise),
                                   _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.i0 + x)), 4);
        b = _mm256_i32gather_epi32(reinterpret_cast<int const*>(noise),
                                   _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns.i1 + x)), 4);
    }
    __m256 const fx = _mm256_loadu_ps(columns.fx + x);
    __m256 const gx = _mm256_sub_ps(_mm256_set1_ps(1.0f), fx);
    for (int c = 0; c < channels; ++c) {
        _mm256_storeu_ps(products + 2 * c * stride + x, _mm256_mul_ps(Channel(a, 8 * c), gx));
        _mm256_storeu_ps(products + (2 * c + 1) * stride + x, _mm256_mul_ps(Channel(b, 8 * c), fx));
    }
}

void Products(Pixel const* noise, float* products, std::size_t stride, cColumns const& columns, bool monochrome)
{
    int const channels = monochrome ? 1 : 4;
    for (std::size_t x = 0; x < stride; x += 8)
        ProductsOfEight(noise, products, stride, columns, int(x), channels);
}

// The enlarged noise byte of channel c: the products weighed by the rows'
// weights and added in the blit's order. Its bytes lie in 0 … 255 and the
// weights in 0 … 1, so the sum lies in 0 … 255 + a rounding: the blit's clamp
// changes nothing before the truncation.
GRAIN_INLINE __m256i Noise(float const* products0, float const* products1, std::size_t stride, int x, int c,
                           __m256 wy0, __m256 wy1)
{
    std::size_t const i = 2 * std::size_t(c) * stride + std::size_t(x), j = i + stride;
    __m256 v = _mm256_mul_ps(_mm256_loadu_ps(products0 + i), wy0);
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(products0 + j), wy0));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(products1 + i), wy1));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(products1 + j), wy1));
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

GRAIN_INLINE void Eight(Pixel const* src, Pixel* out, float const* products0, float const* products1,
                        std::size_t stride, __m256 wy0, __m256 wy1, int x, cStrength const& k)
{
    __m256i const s = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src));
    __m256i const byte = _mm256_set1_epi32(255);
    __m256i const a = _mm256_and_si256(s, byte);
    __m256i const m = _mm256_i32gather_epi32(reinterpret_cast<int const*>(nUnmultiply::kTable.m), a, 4);
    __m256i const r = Straight(_mm256_and_si256(_mm256_srli_epi32(s, 8), byte), m);
    __m256i const g = Straight(_mm256_and_si256(_mm256_srli_epi32(s, 16), byte), m);
    __m256i const b = Straight(_mm256_srli_epi32(s, 24), m);

    __m256i const nA = Noise(products0, products1, stride, x, 0, wy0, wy1);
    __m256i const nR = k.monochrome ? nA : Noise(products0, products1, stride, x, 1, wy0, wy1);
    __m256i const nG = k.monochrome ? nA : Noise(products0, products1, stride, x, 2, wy0, wy1);
    __m256i const nB = k.monochrome ? nA : Noise(products0, products1, stride, x, 3, wy0, wy1);
    __m256i const A = Plus(a, nA, k.alpha);
    __m256i const R = Premultiplied(Plus(r, nR, k.red), A), G = Premultiplied(Plus(g, nG, k.green), A),
                  B = Premultiplied(Plus(b, nB, k.blue), A);
    __m256i const p =
        _mm256_or_si256(_mm256_or_si256(A, _mm256_slli_epi32(R, 8)),
                        _mm256_or_si256(_mm256_slli_epi32(G, 16), _mm256_slli_epi32(B, 24)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), p);
}

void FusedRow(Pixel const* src, Pixel* out, int n, float const* products0, float const* products1,
              std::size_t stride, float fy, cStrength const& k)
{
    __m256 const wy0 = _mm256_set1_ps(1.0f - fy), wy1 = _mm256_set1_ps(fy);
    int x = 0;
    for (; x + 8 <= n; x += 8)
        Eight(src + x, out + x, products0, products1, stride, wy0, wy1, x, k);
    if (x < n) {
        // The last pixels through a padded group (the products are padded).
        Pixel in[8] = {}, done[8];
        std::memcpy(in, src + x, sizeof(Pixel) * unsigned(n - x));
        Eight(in, done, products0, products1, stride, wy0, wy1, x, k);
        std::memcpy(out + x, done, sizeof(Pixel) * unsigned(n - x));
    }
}

cFusedKernels const kKernels{Products, FusedRow};

} // namespace

tFusedRow FusedRowAVX2()
{
    return &kKernels;
}

} // namespace nFilterStack::nGrain

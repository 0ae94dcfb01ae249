// AVX2 steps the keying filters' vector loops share, eight pixels at a time in
// 32-bit lanes. Only for functions compiled for AVX2 (KEYING_AVX2) and called
// on a processor that runs it.
#pragma once

#include <immintrin.h>

#define KEYING_AVX2 __attribute__((target("avx2")))

namespace nFilterStack::nKeying {

// 255 / a in floats, raised by a factor 1 + 2^-19, alpha 0 taken as 1.
KEYING_AVX2 inline __m256 Reciprocal8(__m256i a)
{
    return _mm256_div_ps(_mm256_set1_ps(255.0f * (1.0f + 1.0f / 524288.0f)),
                         _mm256_cvtepi32_ps(_mm256_max_epi32(a, _mm256_set1_epi32(1))));
}

// c × 255 / a truncated and held at 255, with rcp = Reciprocal8(a). The raised
// factor outweighs the rounding of the division and the product (under 2^-22
// together), so an exact quotient never falls short of its integer; a quotient
// q short of an integer is short by at least 1 / a, and q × 2^-18 stays below
// that for c and a up to 255, so it still truncates to the exact quotient.
// Larger quotients only need to stay at 255 or above.
KEYING_AVX2 inline __m256i Straight8(__m256i c, __m256 rcp)
{
    __m256 const q = _mm256_mul_ps(_mm256_cvtepi32_ps(c), rcp);
    return _mm256_min_epi32(_mm256_cvttps_epi32(q), _mm256_set1_epi32(255));
}

// v / 255 truncated in 16-bit lanes, exact for v up to 65025.
KEYING_AVX2 inline __m256i Div255x16(__m256i v)
{
    __m256i const t = _mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8));
    return _mm256_srli_epi16(t, 8);
}

enum eByteScale { eTruncate255, eRound255, eTruncate256 };

// Every byte of p times its lane's w (0 to 255), over 255 truncated or rounded
// (as PremultiplyByte), or over 256 truncated.
template <eByteScale Scale>
KEYING_AVX2 inline __m256i ScaleBytes8(__m256i p, __m256i w)
{
    __m256i const zero = _mm256_setzero_si256();
    __m256i const ww = _mm256_mullo_epi32(w, _mm256_set1_epi32(0x01010101));
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(ww, zero));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(ww, zero));
    if constexpr (Scale == eTruncate255) {
        lo = Div255x16(lo);
        hi = Div255x16(hi);
    } else if constexpr (Scale == eRound255) {
        __m256i const half = _mm256_set1_epi16(128);
        lo = _mm256_add_epi16(lo, half);
        hi = _mm256_add_epi16(hi, half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    } else {
        lo = _mm256_srli_epi16(lo, 8);
        hi = _mm256_srli_epi16(hi, 8);
    }
    return _mm256_packus_epi16(lo, hi);
}

// The colour bytes of e times each lane's alpha a over 255, truncated; alpha a.
KEYING_AVX2 inline __m256i Premultiply8(__m256i e, __m256i a)
{
    return _mm256_or_si256(_mm256_andnot_si256(_mm256_set1_epi32(0xFF), ScaleBytes8<eTruncate255>(e, a)), a);
}

} // namespace nFilterStack::nKeying

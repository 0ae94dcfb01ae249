// Steps on premultiplied pixels in 512-bit vectors (sixteen pixels, alpha in
// byte 0) that the filters' AVX-512 VBMI rows share. Only for files built for
// AVX-512 VBMI, inside their guard.
#pragma once

#include "core/pixel.h"

#include <immintrin.h>

namespace nFilterStack::nStraightBytesAvx512 {

// Every byte of v through the 256-byte table t0:t1:t2:t3.
inline __m512i Lookup(__m512i v, __m512i t0, __m512i t1, __m512i t2, __m512i t3)
{
    __m512i const low = _mm512_permutex2var_epi8(t0, v, t1);
    __m512i const high = _mm512_permutex2var_epi8(t2, v, t3);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
}

// The alpha of every pixel in its four bytes.
inline __m512i SpreadAlpha(__m512i v)
{
    __m512i const spread =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12));
    return _mm512_shuffle_epi8(v, spread);
}

// 255 / a in floats for the alpha a of each lane (0 taken as 1), raised by a
// factor 1 + 2^-19: the raise outweighs the rounding of the division and of a
// product with it, and a quotient short of an integer is short by at least
// 1 / a, more than the raise adds, so c × 255 / a truncates exactly.
inline __m512 Reciprocal(__m512i a)
{
    return _mm512_div_ps(_mm512_set1_ps(255.0f * (1.0f + 1.0f / 524288.0f)),
                         _mm512_cvtepi32_ps(_mm512_max_epi32(a, _mm512_set1_epi32(1))));
}

// The straight byte at shift (8, 16 or 24) of each pixel in its lane: c × 255 / a
// truncated, at most 255, with held = v's colours held at their alpha
// (_mm512_min_epu8(v, SpreadAlpha(v))) and rcp = Reciprocal(alpha).
inline __m512i Straight(__m512i held, unsigned shift, __m512 rcp)
{
    __m512i const c = _mm512_and_si512(_mm512_srli_epi32(held, shift), _mm512_set1_epi32(0xFF));
    return _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(c), rcp));
}

// The colour bytes of each premultiplied pixel of v unmultiplied (c × 255 / a
// truncated, colours held at their alpha), alpha bytes 0; alpha 0 gives 0.
inline __m512i StraightColours(__m512i v)
{
    __m512i const held = _mm512_min_epu8(v, SpreadAlpha(v));
    __m512 const rcp = Reciprocal(_mm512_and_si512(v, _mm512_set1_epi32(0xFF)));
    __m512i straight = _mm512_slli_epi32(Straight(held, 8, rcp), 8);
    straight = _mm512_or_si512(straight, _mm512_slli_epi32(Straight(held, 16, rcp), 16));
    return _mm512_or_si512(straight, _mm512_slli_epi32(Straight(held, 24, rcp), 24));
}

// Every byte of v times the alpha byte of its pixel in alpha4 (SpreadAlpha),
// rounded as premultiplying does (t = c × a + 128, (t + t >> 8) >> 8) in
// 16-bit lanes: an alpha byte of 255 in v comes out as the alpha. For t below
// 2^16, (t + t >> 8) >> 8 is (t × 257) >> 16, the high half of one product.
inline __m512i Premultiply(__m512i v, __m512i alpha4)
{
    __m512i const zero = _mm512_setzero_si512(), half = _mm512_set1_epi16(128);
    __m512i const factor = _mm512_set1_epi16(257);
    __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(v, zero), _mm512_unpacklo_epi8(alpha4, zero));
    __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(v, zero), _mm512_unpackhi_epi8(alpha4, zero));
    lo = _mm512_mulhi_epu16(_mm512_add_epi16(lo, half), factor);
    hi = _mm512_mulhi_epu16(_mm512_add_epi16(hi, half), factor);
    return _mm512_packus_epi16(lo, hi);
}

// out's width pixels = group(sixteen pixels of in) at a time (in may be out); of
// the last pixels, those alone are read and written.
template <class Group>
inline void ForGroups(Pixel const* in, Pixel* out, int width, Group group)
{
    int x = 0;
    for (; x + 16 <= width; x += 16)
        _mm512_storeu_si512(out + x, group(_mm512_loadu_si512(in + x)));
    if (x < width) {
        __mmask16 const lanes = __mmask16((1u << (width - x)) - 1);
        _mm512_mask_storeu_epi32(out + x, lanes, group(_mm512_maskz_loadu_epi32(lanes, in + x)));
    }
}

} // namespace nFilterStack::nStraightBytesAvx512

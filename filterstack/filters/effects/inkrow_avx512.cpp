// This file alone is built for AVX-512 VBMI.
#include "filterstack/filters/effects/inkrow_avx512.h"

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "filterstack/filters/effects/straightbytes_avx512.h"

#include <immintrin.h>

namespace nFilterStack {

void nInkRowAvx512::InkRow(Pixel* pixels, int width, unsigned char const* ink)
{
    using namespace nStraightBytesAvx512;
    __m512i const t0 = _mm512_loadu_si512(ink), t1 = _mm512_loadu_si512(ink + 64);
    __m512i const t2 = _mm512_loadu_si512(ink + 128), t3 = _mm512_loadu_si512(ink + 192);
    __m512i const opaque = _mm512_set1_epi8(-1);
    __mmask64 const alphas = 0x1111111111111111ull; // byte 0 of every pixel
    __m512i const byte = _mm512_set1_epi32(0xFF), half = _mm512_set1_epi32(128);
    // Weights 0, 1, 2, 1 of the bytes alpha, red, green, blue.
    __m512i const weights = _mm512_set1_epi32(0x01020100);
    __m512i const ones = _mm512_set1_epi16(1);
    // The ink of the lightness l (0 .. 255) of each lane, in its low byte.
    auto inkOf = [&](__m512i l) { return _mm512_and_si512(Lookup(l, t0, t1, t2, t3), byte); };
    auto group = [&](__m512i v) {
        if (_mm512_mask_cmpneq_epi8_mask(alphas, v, opaque) == 0) {
            // (b + 2g + r) / 4 of the stored colour; the ink whole.
            __m512i const sum = _mm512_madd_epi16(_mm512_maddubs_epi16(v, weights), ones);
            return inkOf(_mm512_srli_epi32(sum, 2));
        }
        // Unmultiplied: colours held at their alpha (straight 255 above it);
        // alpha 0 holds them at 0.
        __m512i const a = _mm512_and_si512(v, byte);
        __m512i const held = _mm512_min_epu8(v, SpreadAlpha(v));
        __m512 const rcp = Reciprocal(a);
        __m512i const sum = _mm512_add_epi32(_mm512_add_epi32(Straight(held, 8, rcp), Straight(held, 24, rcp)),
                                             _mm512_slli_epi32(Straight(held, 16, rcp), 1));
        // The ink premultiplied (t = ink × a + 128 below 2^16, (t + t >> 8) >> 8).
        __m512i const t = _mm512_add_epi32(_mm512_mullo_epi16(inkOf(_mm512_srli_epi32(sum, 2)), a), half);
        return _mm512_srli_epi32(_mm512_add_epi32(t, _mm512_srli_epi32(t, 8)), 8);
    };
    ForGroups(pixels, pixels, width, group);
}

} // namespace nFilterStack

#else

namespace nFilterStack {

void nInkRowAvx512::InkRow(Pixel*, int, unsigned char const*) {}

} // namespace nFilterStack

#endif

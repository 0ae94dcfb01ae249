// This file alone is built for AVX-512 VBMI.
#include "filterstack/filters/effects/straightmap_avx512.h"


#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "filterstack/filters/effects/straightbytes_avx512.h"

#include <immintrin.h>
#include <initializer_list>

namespace nFilterStack {

bool nStraightMapAvx512::Available()
{
    static bool const has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    }();
    return has;
}

void nStraightMapAvx512::MapRow(Pixel const* in, Pixel* out, int width, unsigned char const* table)
{
    using namespace nStraightBytesAvx512;
    __m512i const t0 = _mm512_loadu_si512(table), t1 = _mm512_loadu_si512(table + 64);
    __m512i const t2 = _mm512_loadu_si512(table + 128), t3 = _mm512_loadu_si512(table + 192);
    __m512i const opaque = _mm512_set1_epi8(-1);
    __mmask64 const alphas = 0x1111111111111111ull; // byte 0 of every pixel
    __m512i const byte = _mm512_set1_epi32(0xFF), zero = _mm512_setzero_si512();
    __m512i const half = _mm512_set1_epi16(128);
    auto group = [&](__m512i v) {
        if (_mm512_mask_cmpneq_epi8_mask(alphas, v, opaque) == 0)
            return _mm512_mask_blend_epi8(alphas, Lookup(v, t0, t1, t2, t3), v);
        // Unmultiplied: colours held at their alpha (straight 255 above it);
        // alpha 0 holds them at 0.
        __m512i const a = _mm512_and_si512(v, byte);
        __m512i const alpha4 = SpreadAlpha(v);
        __m512i const held = _mm512_min_epu8(v, alpha4);
        __m512 const rcp = Reciprocal(a);
        __m512i straight = a;
        for (unsigned shift : {8u, 16u, 24u})
            straight = _mm512_or_si512(straight, _mm512_slli_epi32(Straight(held, shift, rcp), shift));
        // Mapped, with alpha byte 255, and every byte premultiplied in 16-bit lanes
        // (t = c × a + 128, (t + t >> 8) >> 8): the alpha byte comes out as a.
        __m512i const mapped = _mm512_mask_blend_epi8(alphas, Lookup(straight, t0, t1, t2, t3), opaque);
        __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(mapped, zero), _mm512_unpacklo_epi8(alpha4, zero));
        __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(mapped, zero), _mm512_unpackhi_epi8(alpha4, zero));
        lo = _mm512_add_epi16(lo, half);
        hi = _mm512_add_epi16(hi, half);
        lo = _mm512_srli_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), 8);
        hi = _mm512_srli_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), 8);
        return _mm512_packus_epi16(lo, hi);
    };
    ForGroups(in, out, width, group);
}

} // namespace nFilterStack

#else

namespace nFilterStack {

bool nStraightMapAvx512::Available()
{
    return false;
}

void nStraightMapAvx512::MapRow(Pixel const*, Pixel*, int, unsigned char const*) {}

} // namespace nFilterStack

#endif

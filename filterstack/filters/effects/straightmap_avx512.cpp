// This file alone is built for AVX-512 VBMI.
#include "filterstack/filters/effects/straightmap_avx512.h"


#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "raster/unmultiply.h"

#include <immintrin.h>
#include <initializer_list>

namespace nFilterStack {

namespace {

// Every byte of v through the 256-byte table t0:t1:t2:t3.
inline __m512i Lookup(__m512i v, __m512i t0, __m512i t1, __m512i t2, __m512i t3)
{
    __m512i const low = _mm512_permutex2var_epi8(t0, v, t1);
    __m512i const high = _mm512_permutex2var_epi8(t2, v, t3);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
}

} // namespace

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
    __m512i const t0 = _mm512_loadu_si512(table), t1 = _mm512_loadu_si512(table + 64);
    __m512i const t2 = _mm512_loadu_si512(table + 128), t3 = _mm512_loadu_si512(table + 192);
    __m512i const opaque = _mm512_set1_epi8(-1);
    __mmask64 const alphas = 0x1111111111111111ull; // byte 0 of every pixel
    __m512i const byte = _mm512_set1_epi32(0xFF), half = _mm512_set1_epi32(128);
    auto group = [&](__m512i v) {
        if (_mm512_mask_cmpneq_epi8_mask(alphas, v, opaque) == 0)
            return _mm512_mask_blend_epi8(alphas, Lookup(v, t0, t1, t2, t3), v);
        // Unmultiplied (c × m[a] >> 16, at most 255), mapped, premultiplied again
        // (t = c × a + 128, (t + t >> 8) >> 8).
        __m512i const a = _mm512_and_si512(v, byte);
        __m512i const m = _mm512_i32gather_epi32(a, nUnmultiply::kTable.m, 4);
        __m512i straight = _mm512_setzero_si512();
        for (int shift : {8, 16, 24}) {
            __m512i const c = _mm512_and_si512(_mm512_srli_epi32(v, unsigned(shift)), byte);
            __m512i const u = _mm512_min_epu32(_mm512_srli_epi32(_mm512_mullo_epi32(c, m), 16), byte);
            straight = _mm512_or_si512(straight, _mm512_slli_epi32(u, unsigned(shift)));
        }
        __m512i const mapped = Lookup(straight, t0, t1, t2, t3);
        __m512i result = a;
        for (int shift : {8, 16, 24}) {
            __m512i const c = _mm512_and_si512(_mm512_srli_epi32(mapped, unsigned(shift)), byte);
            __m512i const t = _mm512_add_epi32(_mm512_mullo_epi32(c, a), half);
            __m512i const p = _mm512_srli_epi32(_mm512_add_epi32(t, _mm512_srli_epi32(t, 8)), 8);
            result = _mm512_or_si512(result, _mm512_slli_epi32(p, unsigned(shift)));
        }
        return result;
    };
    int x = 0;
    for (; x + 16 <= width; x += 16)
        _mm512_storeu_si512(out + x, group(_mm512_loadu_si512(in + x)));
    // The last pixels alone are read and written.
    if (x < width) {
        __mmask16 const lanes = __mmask16((1u << (width - x)) - 1);
        _mm512_mask_storeu_epi32(out + x, lanes, group(_mm512_maskz_loadu_epi32(lanes, in + x)));
    }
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

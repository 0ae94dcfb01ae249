// The grid warp's queue drawn with AVX-512; this file alone is built for it and
// its function is handed out only where the processor has it. Two samples at
// a time, each one's four channels in half a register, with the AVX2 drain's
// operations in its order, so that every pixel comes out the same.
#include "filterstack/filters/warps/gridrow.h"

#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512VL__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <immintrin.h>

#include <cstdint>
#endif

namespace nGridWarp {

#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512VL__)

namespace {

// The bilinear samples (bias 1e-5) of two points whose upper left neighbours
// are at s and t, with fractions (fx, fy) taken from lanes k and k + 1 of FX
// and FY; the two pixels in the low and high half of the result.
inline std::uint64_t SamplePair(Pixel const* s, Pixel const* t, long long W, __m512d FX, __m512d FY, __m512i pick)
{
    __m128i const top = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(s)),
                                           _mm_loadl_epi64(reinterpret_cast<__m128i const*>(t)));
    __m128i const low = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(s + W)),
                                           _mm_loadl_epi64(reinterpret_cast<__m128i const*>(t + W)));
    // Lanes: both points' left neighbours, then both right neighbours.
    __m512i const upper = _mm512_cvtepu8_epi32(top), lower = _mm512_cvtepu8_epi32(low);
    __m512d const a = _mm512_cvtepi32_pd(_mm512_castsi512_si256(upper));
    __m512d const b = _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(upper, 1));
    __m512d const c = _mm512_cvtepi32_pd(_mm512_castsi512_si256(lower));
    __m512d const d = _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(lower, 1));
    __m512d const X = _mm512_permutexvar_pd(pick, FX), Y = _mm512_permutexvar_pd(pick, FY);
    __m512d const across = _mm512_add_pd(a, _mm512_mul_pd(X, _mm512_sub_pd(b, a)));
    __m512d const cross = _mm512_add_pd(_mm512_sub_pd(_mm512_sub_pd(a, b), c), d);
    __m512d const down = _mm512_add_pd(_mm512_sub_pd(c, a), _mm512_mul_pd(X, cross));
    __m256i const all =
        _mm512_cvttpd_epi32(_mm512_add_pd(_mm512_add_pd(across, _mm512_mul_pd(Y, down)), _mm512_set1_pd(1e-5)));
    // A sample whose alpha is 0 is transparent.
    __m256i const clear = _mm256_shuffle_epi32(_mm256_cmpeq_epi32(all, _mm256_setzero_si256()), 0);
    return std::uint64_t(_mm_cvtsi128_si64(_mm256_cvtepi32_epi8(_mm256_andnot_si256(clear, all))));
}

void DrainWide(cFillQueue& q)
{
    RGBABlock const* src = q.src;
    Pixel* const out = q.dst ? q.dst->pixels : nullptr;
    int const W = src ? src->width : 0, H = src ? src->height : 0;
    __m512d const half = _mm512_set1_pd(0.5), minusOne = _mm512_set1_pd(-1.0);
    __m512d const width = _mm512_set1_pd(W), height = _mm512_set1_pd(H);
    // The last column and row a sample's left and upper neighbours may have
    // for all four to lie inside.
    __m512d const lastLeft = _mm512_set1_pd(W - 2), lastTop = _mm512_set1_pd(H - 2);
    __m512d const zero = _mm512_setzero_pd();
    __m512i const stride = _mm512_set1_epi64(W);
    __m512i const picks[4] = {_mm512_setr_epi64(0, 0, 0, 0, 1, 1, 1, 1), _mm512_setr_epi64(2, 2, 2, 2, 3, 3, 3, 3),
                              _mm512_setr_epi64(4, 4, 4, 4, 5, 5, 5, 5), _mm512_setr_epi64(6, 6, 6, 6, 7, 7, 7, 7)};
    alignas(64) long long at[8];
    for (int n = 0; n < q.count; n += 8) {
        __m512d const u = _mm512_loadu_pd(q.u + n), v = _mm512_loadu_pd(q.v + n);
        __m512d const xp = _mm512_sub_pd(u, half), yp = _mm512_sub_pd(v, half);
        __m512d const i = _mm512_roundscale_pd(xp, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        __m512d const j = _mm512_roundscale_pd(yp, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        // Samples with all four neighbours inside the source; the others go
        // through the scalar reader.
        __mmask8 inner = _mm512_cmp_pd_mask(xp, minusOne, _CMP_GT_OQ) & _mm512_cmp_pd_mask(yp, minusOne, _CMP_GT_OQ);
        inner &= _mm512_cmp_pd_mask(xp, width, _CMP_LT_OQ) & _mm512_cmp_pd_mask(yp, height, _CMP_LT_OQ);
        inner &= _mm512_cmp_pd_mask(i, zero, _CMP_GE_OQ) & _mm512_cmp_pd_mask(j, zero, _CMP_GE_OQ);
        inner &= _mm512_cmp_pd_mask(i, lastLeft, _CMP_LE_OQ) & _mm512_cmp_pd_mask(j, lastTop, _CMP_LE_OQ);
        unsigned const used = q.count - n >= 8 ? 0xffu : (1u << (q.count - n)) - 1;
        unsigned const fast = used & inner;
        __m512d const FX = _mm512_maskz_sub_pd(inner, xp, i), FY = _mm512_maskz_sub_pd(inner, yp, j);
        __m512i const I = _mm512_maskz_cvttpd_epi64(inner, i), J = _mm512_maskz_cvttpd_epi64(inner, j);
        _mm512_store_si512(at, _mm512_add_epi64(_mm512_mul_epu32(J, stride), I));
        long long const* to = q.out + n;
        for (int k = 0; k < 8; k += 2) {
            unsigned const both = fast >> k & 3;
            if (both == 3) {
                std::uint64_t const two = SamplePair(src->pixels + at[k], src->pixels + at[k + 1], W, FX, FY, picks[k / 2]);
                out[to[k]] = Pixel(two);
                out[to[k + 1]] = Pixel(two >> 32);
                continue;
            }
            for (int e = k; e < k + 2; ++e) {
                if (fast >> e & 1) {
                    Pixel const* s = src->pixels + at[e];
                    std::uint64_t const two = SamplePair(s, s, W, FX, FY, picks[k / 2]);
                    out[to[e]] = Pixel(e == k ? two : two >> 32);
                } else if (used >> e & 1) {
                    out[to[e]] = ReadSubPixel(src, q.u[n + e], q.v[n + e]);
                }
            }
        }
    }
    q.count = 0;
}

} // namespace

tFinishFills FinishFillsAVX512()
{
    static bool const has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    }();
    return has ? DrainWide : nullptr;
}

#else

tFinishFills FinishFillsAVX512()
{
    return nullptr;
}

#endif

} // namespace nGridWarp

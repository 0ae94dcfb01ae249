// This file alone is built for AVX-512 (F and BW).
#include "filterstack/filters/keying/lumarangepixels.h"

#if defined(__AVX512F__) && defined(__AVX512BW__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "filterstack/filters/keying/lumarange.h"

#include <immintrin.h>

namespace nFilterStack::nKeying {

namespace {

// The table index of sixteen pixels from their alpha and (straight or stored)
// colours in 32-bit lanes, as the plain loop's.
template <int Channel>
inline __m512i Index16(__m512i a, __m512i r, __m512i g, __m512i b)
{
    if constexpr (Channel == cRenderLumaRange::eLuminosity) {
        // The weights halved fit signed 16-bit lanes: red and green summed by one
        // multiply-add, blue by another.
        __m512i const rg = _mm512_or_si512(r, _mm512_slli_epi32(g, 16));
        __m512i const sum = _mm512_add_epi32(_mm512_madd_epi16(rg, _mm512_set1_epi32(9792 | (19232 << 16))),
                                             _mm512_madd_epi16(b, _mm512_set1_epi32(3744)));
        return _mm512_srli_epi32(sum, 15);
    } else if constexpr (Channel == cRenderLumaRange::eAlpha) {
        return a;
    } else if constexpr (Channel == cRenderLumaRange::eRed) {
        return r;
    } else if constexpr (Channel == cRenderLumaRange::eGreen) {
        return g;
    } else {
        return b;
    }
}

// The 256 samples in sixteen registers; Sample gives each lane's entry k
// (0 .. 255) without reading memory: entries 32j .. 32j + 31 picked by k's low
// five bits, then one of the eight by its three high bits.
struct cSamples {
    explicit cSamples(Pixel const* table)
    {
        for (int j = 0; j < 16; ++j)
            t[j] = _mm512_loadu_si512(table + 16 * j);
    }
    __m512i Sample(__m512i k) const
    {
        __mmask16 const bit5 = _mm512_test_epi32_mask(k, _mm512_set1_epi32(32));
        __mmask16 const bit6 = _mm512_test_epi32_mask(k, _mm512_set1_epi32(64));
        __mmask16 const bit7 = _mm512_test_epi32_mask(k, _mm512_set1_epi32(128));
        auto pick = [&](int j) {
            return _mm512_mask_blend_epi32(bit5, _mm512_permutex2var_epi32(t[4 * j], k, t[4 * j + 1]),
                                           _mm512_permutex2var_epi32(t[4 * j + 2], k, t[4 * j + 3]));
        };
        __m512i const low = _mm512_mask_blend_epi32(bit6, pick(0), pick(1));
        __m512i const high = _mm512_mask_blend_epi32(bit6, pick(2), pick(3));
        return _mm512_mask_blend_epi32(bit7, low, high);
    }
    __m512i t[16];
};

// Sixteen pixels p (lanes beyond the run zero): their samples, the index from
// the straight colours without replace.
template <int Channel, bool Replacing>
inline __m512i Group(__m512i p, cSamples const& table)
{
    __m512i const ff = _mm512_set1_epi32(0xFF), zero = _mm512_setzero_si512();
    // The alpha of every pixel in its four bytes.
    __m512i const alpha4 =
        _mm512_shuffle_epi8(p, _mm512_broadcast_i32x4(_mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12)));
    constexpr bool kStraight = !Replacing && Channel != cRenderLumaRange::eAlpha;
    // Colour bytes above their alpha held at it: their straight 255, and no
    // quotient above 255. Alpha 0 leaves black, multiplied by 0.
    __m512i const q = kStraight ? _mm512_min_epu8(p, alpha4) : p;
    __m512i const a = _mm512_and_si512(q, ff);
    __m512i r = _mm512_and_si512(_mm512_srli_epi32(q, 8), ff);
    __m512i g = _mm512_and_si512(_mm512_srli_epi32(q, 16), ff);
    __m512i b = _mm512_srli_epi32(q, 24);
    if constexpr (Replacing) {
        // Alpha 0 reads sample 0.
        __m512i const k = _mm512_maskz_mov_epi32(_mm512_test_epi32_mask(a, a), Index16<Channel>(a, r, g, b));
        return table.Sample(k);
    } else {
        if constexpr (kStraight) {
            // c × 255 / a truncated from 255 / a in floats raised by 1 + 2^-19
            // (exact for c at most a); the factor of alpha 255 leaves a byte.
            __m512 const rcp = _mm512_div_ps(_mm512_set1_ps(255.0f * (1.0f + 1.0f / 524288.0f)),
                                             _mm512_cvtepi32_ps(_mm512_max_epi32(a, _mm512_set1_epi32(1))));
            r = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(r), rcp));
            g = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(g), rcp));
            b = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(b), rcp));
        }
        __m512i const e = table.Sample(Index16<Channel>(a, r, g, b));
        // An opaque pixel takes its sample whole; any other gets the alpha byte
        // 255, which the product turns into its alpha. Every byte times alpha
        // over 255, truncated: v / 255 for v up to 65025 as (v × 32897) >> 23.
        __m512i const f = _mm512_mask_or_epi32(e, _mm512_cmpneq_epi32_mask(a, ff), e, ff);
        __m512i const k = _mm512_set1_epi16(-32639); // 32897 as an unsigned 16-bit lane
        __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(f, zero), _mm512_unpacklo_epi8(alpha4, zero));
        __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(f, zero), _mm512_unpackhi_epi8(alpha4, zero));
        lo = _mm512_srli_epi16(_mm512_mulhi_epu16(lo, k), 7);
        hi = _mm512_srli_epi16(_mm512_mulhi_epu16(hi, k), 7);
        return _mm512_packus_epi16(lo, hi);
    }
}

template <int Channel, bool Replacing>
void Loop16(Pixel const* s, Pixel* d, int n, Pixel const* entries)
{
    cSamples const table(entries);
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_si512(d + i, Group<Channel, Replacing>(_mm512_loadu_si512(s + i), table));
    // The last pixels alone are read and written.
    if (i < n) {
        __mmask16 const lanes = __mmask16((1u << (n - i)) - 1);
        _mm512_mask_storeu_epi32(d + i, lanes, Group<Channel, Replacing>(_mm512_maskz_loadu_epi32(lanes, s + i), table));
    }
}

template <int Channel>
void Loop16(Pixel const* s, Pixel* d, int n, bool replace, Pixel const* table)
{
    if (replace)
        Loop16<Channel, true>(s, d, n, table);
    else
        Loop16<Channel, false>(s, d, n, table);
}

} // namespace

bool LumaRangeAVX512Available()
{
    static bool const has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    }();
    return has;
}

void LumaRangePixelsAVX512(Pixel const* src, Pixel* dst, int n, int channel, bool replace, Pixel const* table)
{
    switch (channel) {
    case cRenderLumaRange::eLuminosity: return Loop16<cRenderLumaRange::eLuminosity>(src, dst, n, replace, table);
    case cRenderLumaRange::eAlpha: return Loop16<cRenderLumaRange::eAlpha>(src, dst, n, replace, table);
    case cRenderLumaRange::eRed: return Loop16<cRenderLumaRange::eRed>(src, dst, n, replace, table);
    case cRenderLumaRange::eGreen: return Loop16<cRenderLumaRange::eGreen>(src, dst, n, replace, table);
    default: return Loop16<cRenderLumaRange::eBlue>(src, dst, n, replace, table);
    }
}

} // namespace nFilterStack::nKeying

#else

namespace nFilterStack::nKeying {

bool LumaRangeAVX512Available()
{
    return false;
}

void LumaRangePixelsAVX512(Pixel const*, Pixel*, int, int, bool, Pixel const*) {}

} // namespace nFilterStack::nKeying

#endif

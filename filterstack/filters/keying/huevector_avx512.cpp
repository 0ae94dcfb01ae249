// This file alone is built for AVX-512 (F and BW), with no fused multiply-adds:
// every step rounds as the plain loops' steps do.
#include "filterstack/filters/keying/huevector.h"

#if defined(__AVX512F__) && defined(__AVX512BW__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

namespace nFilterStack::nKeying {

// Named, as the folder's files may build in one unit.
namespace nHueVectorWide {

// The same constant as the plain loops.
constexpr double kByte = 0.00392156862745098;

inline __m512d Set(double v)
{
    return _mm512_set1_pd(v);
}

// yes where k is set, else no.
inline __m512d Pick(__mmask8 k, __m512d yes, __m512d no)
{
    return _mm512_mask_blend_pd(k, no, yes);
}

inline __mmask8 Less(__m512d a, __m512d b)
{
    return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ);
}

inline __mmask8 Greater(__m512d a, __m512d b)
{
    return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ);
}

inline __mmask8 Equal(__m512d a, __m512d b)
{
    return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ);
}

struct cHSL8 {
    __m512d h, s, l;
};

// RGB_to_HSL of bytes times 1/255 in the plain loop's steps; lanes of grey
// (no hue) get hue and saturation 0 and divide nothing.
inline cHSL8 ToHSL8(__m256i r8, __m256i g8, __m256i b8, __mmask8 grey)
{
    __m512d const r = _mm512_mul_pd(_mm512_cvtepi32_pd(r8), Set(kByte));
    __m512d const g = _mm512_mul_pd(_mm512_cvtepi32_pd(g8), Set(kByte));
    __m512d const b = _mm512_mul_pd(_mm512_cvtepi32_pd(b8), Set(kByte));
    // No negative zeros or NaNs among the inputs: max and min are std::max's and std::min's.
    __m512d const mx = _mm512_max_pd(r, _mm512_max_pd(g, b));
    __m512d const mn = _mm512_min_pd(r, _mm512_min_pd(g, b));
    __m512d const sum = _mm512_add_pd(mx, mn);
    // Halving is exact: the same as the division by 2.
    __m512d const l = _mm512_mul_pd(sum, Set(0.5));
    __mmask8 const hued = __mmask8(~grey);
    __m512d const d = _mm512_sub_pd(mx, mn);
    __mmask8 const low = _mm512_cmp_pd_mask(l, Set(0.5), _CMP_LE_OQ);
    __m512d const s = _mm512_maskz_div_pd(hued, d, Pick(low, sum, _mm512_sub_pd(_mm512_sub_pd(Set(2.0), mx), mn)));
    __mmask8 const redTop = Equal(r, mx), greenTop = Equal(g, mx);
    __m512d const q = _mm512_maskz_div_pd(
        hued, Pick(redTop, _mm512_sub_pd(g, b), Pick(greenTop, _mm512_sub_pd(b, r), _mm512_sub_pd(r, g))), d);
    __m512d hue = Pick(redTop, q, _mm512_add_pd(Pick(greenTop, Set(2.0), Set(4.0)), q));
    hue = _mm512_mul_pd(hue, Set(60.0));
    hue = _mm512_mask_add_pd(hue, Less(hue, _mm512_setzero_pd()), hue, Set(360.0));
    return {_mm512_maskz_div_pd(hued, hue, Set(360.0)), s, l};
}

// ChannelAt for an angle a in -360 ... 720 (one turn off at most).
inline __m512d Channel8(__m512d m1, __m512d m2, __m512d a)
{
    __m512d const turn = Set(360.0);
    a = _mm512_mask_sub_pd(a, Greater(a, turn), a, turn);
    a = _mm512_mask_add_pd(a, Less(a, _mm512_setzero_pd()), a, turn);
    __mmask8 const rising = Less(a, Set(60.0));
    __m512d const span = Pick(rising, a, _mm512_sub_pd(Set(240.0), a));
    __m512d const ramp = _mm512_add_pd(m1, _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(m2, m1), span), Set(60.0)));
    __mmask8 const top = Less(a, Set(180.0)), falling = Less(a, Set(240.0));
    return Pick(rising, ramp, Pick(top, m2, Pick(falling, ramp, m1)));
}

// ToByte: v × 255 truncated into 0 ... 255, NaN to 0.
inline __m256i Byte8(__m512d v)
{
    __m512d const t = _mm512_mul_pd(v, Set(255.0));
    // max takes its second operand for a NaN.
    return _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_max_pd(t, _mm512_setzero_pd()), Set(255.0)));
}

// HSL_to_RGB, the colour bytes in place (red byte 1, green 2, blue 3), alpha byte 0.
inline __m256i FromHSL8(__m512d h, __m512d s, __m512d l)
{
    __m512d const one = Set(1.0);
    __mmask8 const low = _mm512_cmp_pd_mask(l, Set(0.5), _CMP_LE_OQ);
    __m512d const m2 = Pick(low, _mm512_mul_pd(l, _mm512_add_pd(one, s)),
                            _mm512_sub_pd(_mm512_add_pd(l, s), _mm512_mul_pd(l, s)));
    __m512d const m1 = _mm512_sub_pd(_mm512_mul_pd(Set(2.0), l), m2);
    __m512d const hue = _mm512_mul_pd(Set(360.0), h);
    __m512d const third = Set(120.0);
    __mmask8 const flat = Equal(s, _mm512_setzero_pd());
    __m512d const r = Pick(flat, l, Channel8(m1, m2, _mm512_add_pd(hue, third)));
    __m512d const g = Pick(flat, l, Channel8(m1, m2, hue));
    __m512d const b = Pick(flat, l, Channel8(m1, m2, _mm512_sub_pd(hue, third)));
    __m256i const rg = _mm256_or_si256(_mm256_slli_epi32(Byte8(r), 8), _mm256_slli_epi32(Byte8(g), 16));
    return _mm256_or_si256(rg, _mm256_slli_epi32(Byte8(b), 24));
}

inline __m512d Clamp01(__m512d v)
{
    __m512d const zero = _mm512_setzero_pd(), one = Set(1.0);
    return Pick(Less(v, zero), zero, Pick(Greater(v, one), one, v));
}

// The colour bytes of eight straight pixels (red, green, blue as 32-bit lanes)
// shifted by their hue band's weight; grey lanes come out as anything.
inline __m256i Shift8(__m256i r8, __m256i g8, __m256i b8, __mmask8 grey, cHueShifts const& shifts)
{
    cHSL8 const hsl = ToHSL8(r8, g8, b8, grey);
    // The entries trunc(h × 359); grey lanes read entry 0.
    __m256i const e = _mm512_cvttpd_epi32(_mm512_mul_pd(hsl.h, Set(359.0)));
    __m512d h2 = _mm512_add_pd(_mm512_i32gather_pd(e, shifts.hue, 8), hsl.h);
    h2 = _mm512_sub_pd(h2, _mm512_floor_pd(h2));
    h2 = _mm512_maskz_mov_pd(Less(h2, Set(1.0)), h2);
    __m512d const s2 = Clamp01(_mm512_add_pd(_mm512_i32gather_pd(e, shifts.saturation, 8), hsl.s));
    __m512d const l2 = Clamp01(_mm512_add_pd(_mm512_i32gather_pd(e, shifts.luminance, 8), hsl.l));
    return FromHSL8(h2, s2, l2);
}

inline __m512i Join(__m256i lo, __m256i hi)
{
    return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
}

// UnmultiplyRGBA of sixteen pixels: the steps of the 256-bit loop (Reciprocal8,
// Straight8), so the same bytes.
inline __m512i Unmultiply16(__m512i p)
{
    __m512i const ff = _mm512_set1_epi32(0xFF);
    __m512i const a = _mm512_and_si512(p, ff);
    __m512 const rcp = _mm512_div_ps(_mm512_set1_ps(255.0f * (1.0f + 1.0f / 524288.0f)),
                                     _mm512_cvtepi32_ps(_mm512_max_epi32(a, _mm512_set1_epi32(1))));
    auto straight = [&](__m512i c) {
        return _mm512_min_epi32(_mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(c), rcp)),
                                _mm512_set1_epi32(255));
    };
    __m512i const r = straight(_mm512_and_si512(_mm512_srli_epi32(p, 8), ff));
    __m512i const g = straight(_mm512_and_si512(_mm512_srli_epi32(p, 16), ff));
    __m512i const b = straight(_mm512_srli_epi32(p, 24));
    __m512i const colour =
        _mm512_or_si512(_mm512_slli_epi32(r, 8), _mm512_or_si512(_mm512_slli_epi32(g, 16), _mm512_slli_epi32(b, 24)));
    // Alpha 0 unmultiplies to 0.
    return _mm512_or_si512(_mm512_maskz_mov_epi32(_mm512_test_epi32_mask(a, a), colour), a);
}

// PremultiplyRGBA of sixteen pixels: each colour byte c to (t + (t >> 8)) >> 8
// with t = c × alpha + 128, alpha kept.
inline __m512i Premultiply16(__m512i p)
{
    __m512i const zero = _mm512_setzero_si512();
    // Each pixel's alpha byte spread over its four bytes.
    __m512i const spread = _mm512_set4_epi32(0x0C0C0C0C, 0x08080808, 0x04040404, 0x00000000);
    __m512i const w = _mm512_shuffle_epi8(p, spread);
    __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(p, zero), _mm512_unpacklo_epi8(w, zero));
    __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(p, zero), _mm512_unpackhi_epi8(w, zero));
    __m512i const half = _mm512_set1_epi16(128);
    lo = _mm512_add_epi16(lo, half);
    hi = _mm512_add_epi16(hi, half);
    lo = _mm512_srli_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), 8);
    hi = _mm512_srli_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), 8);
    // Alpha back in byte 0.
    return _mm512_mask_blend_epi8(0x1111111111111111ull, _mm512_packus_epi16(lo, hi), p);
}

// Sixteen premultiplied pixels: unmultiplied, shifted, premultiplied again.
inline __m512i Shift16(__m512i p, cHueShifts const& shifts)
{
    __m512i const ff = _mm512_set1_epi32(0xFF);
    __m512i const straight = Unmultiply16(p);
    __m512i const r = _mm512_and_si512(_mm512_srli_epi32(straight, 8), ff);
    __m512i const g = _mm512_and_si512(_mm512_srli_epi32(straight, 16), ff);
    __m512i const b = _mm512_srli_epi32(straight, 24);
    // Transparent and grey pixels pass (a transparent one unmultiplies to all 0).
    __mmask16 const grey = __mmask16(_mm512_cmpeq_epi32_mask(r, g) & _mm512_cmpeq_epi32_mask(r, b));
    if (grey == 0xFFFF)
        return Premultiply16(straight);
    __m256i const lo = Shift8(_mm512_castsi512_si256(r), _mm512_castsi512_si256(g), _mm512_castsi512_si256(b),
                              __mmask8(grey), shifts);
    __m256i const hi = Shift8(_mm512_extracti64x4_epi64(r, 1), _mm512_extracti64x4_epi64(g, 1),
                              _mm512_extracti64x4_epi64(b, 1), __mmask8(grey >> 8), shifts);
    __m512i const shifted = _mm512_or_si512(Join(lo, hi), _mm512_and_si512(straight, ff));
    return Premultiply16(_mm512_mask_blend_epi32(grey, shifted, straight));
}

} // namespace nHueVectorWide

bool HueAVX512Available()
{
    static bool const has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    }();
    return has;
}

void ShiftHueAVX512(Pixel const* src, Pixel* dst, int n, int const* table, double hueShift, double saturationShift,
                    double luminanceShift)
{
    using namespace nHueVectorWide;
    cHueShifts shifts;
    MakeHueShifts(table, hueShift, saturationShift, luminanceShift, &shifts);
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_si512(dst + i, Shift16(_mm512_loadu_si512(src + i), shifts));
    if (i < n) {
        // The last few as a group padded with transparent pixels, which pass.
        __mmask16 const rest = __mmask16((1u << (n - i)) - 1);
        _mm512_mask_storeu_epi32(dst + i, rest, Shift16(_mm512_maskz_loadu_epi32(rest, src + i), shifts));
    }
}

} // namespace nFilterStack::nKeying

#else

namespace nFilterStack::nKeying {

bool HueAVX512Available()
{
    return false;
}

void ShiftHueAVX512(Pixel const*, Pixel*, int, int const*, double, double, double) {}

} // namespace nFilterStack::nKeying

#endif

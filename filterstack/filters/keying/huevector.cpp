#include "filterstack/filters/keying/huevector.h"

#include "filterstack/filters/keying/chromaeraser.h"
#include "filterstack/filters/keying/colorreplacer.h"
#include "filterstack/filters/keying/keyingvector.h"
#include "raster/colourspace.h"

namespace nFilterStack::nKeying {

// Named, as the folder's files may build in one unit.
namespace nHueVector {

// The same constants as the plain loops.
constexpr double kByte = 0.00392156862745098;
constexpr double kWeight = -0.002785515320334262;

struct cHSL4 {
    __m256d h, s, l;
};

// yes where mask is set, else no.
KEYING_AVX2 inline __m256d Pick(__m256d mask, __m256d yes, __m256d no)
{
    return _mm256_blendv_pd(no, yes, mask);
}

KEYING_AVX2 inline __m256d Less(__m256d a, __m256d b)
{
    return _mm256_cmp_pd(a, b, _CMP_LT_OQ);
}

KEYING_AVX2 inline __m256d Equal(__m256d a, __m256d b)
{
    return _mm256_cmp_pd(a, b, _CMP_EQ_OQ);
}

// RGB_to_HSL of bytes times 1/255; grey lanes get hue and saturation 0.
KEYING_AVX2 inline cHSL4 ToHSL4(__m128i r8, __m128i g8, __m128i b8)
{
    __m256d const byte = _mm256_set1_pd(kByte);
    __m256d const r = _mm256_mul_pd(_mm256_cvtepi32_pd(r8), byte);
    __m256d const g = _mm256_mul_pd(_mm256_cvtepi32_pd(g8), byte);
    __m256d const b = _mm256_mul_pd(_mm256_cvtepi32_pd(b8), byte);
    // No negative zeros or NaNs among the inputs: max and min are std::max's and std::min's.
    __m256d const mx = _mm256_max_pd(r, _mm256_max_pd(g, b));
    __m256d const mn = _mm256_min_pd(r, _mm256_min_pd(g, b));
    __m256d const sum = _mm256_add_pd(mx, mn);
    // Halving is exact: the same as the division by 2.
    __m256d const l = _mm256_mul_pd(sum, _mm256_set1_pd(0.5));
    __m256d const grey = Equal(mx, mn);
    __m256d const d = _mm256_sub_pd(mx, mn);
    __m256d const low = _mm256_cmp_pd(l, _mm256_set1_pd(0.5), _CMP_LE_OQ);
    __m256d const s = _mm256_div_pd(d, Pick(low, sum, _mm256_sub_pd(_mm256_sub_pd(_mm256_set1_pd(2.0), mx), mn)));
    __m256d const redTop = Equal(r, mx), greenTop = Equal(g, mx);
    __m256d const q = _mm256_div_pd(
        Pick(redTop, _mm256_sub_pd(g, b), Pick(greenTop, _mm256_sub_pd(b, r), _mm256_sub_pd(r, g))), d);
    __m256d hue = Pick(redTop, q, _mm256_add_pd(Pick(greenTop, _mm256_set1_pd(2.0), _mm256_set1_pd(4.0)), q));
    hue = _mm256_mul_pd(hue, _mm256_set1_pd(60.0));
    hue = Pick(Less(hue, _mm256_setzero_pd()), _mm256_add_pd(hue, _mm256_set1_pd(360.0)), hue);
    __m256d const h = _mm256_div_pd(hue, _mm256_set1_pd(360.0));
    return {_mm256_andnot_pd(grey, h), _mm256_andnot_pd(grey, s), l};
}

// ChannelAt for an angle a in -360 ... 720 (one turn off at most).
KEYING_AVX2 inline __m256d Channel4(__m256d m1, __m256d m2, __m256d a)
{
    __m256d const turn = _mm256_set1_pd(360.0);
    a = Pick(_mm256_cmp_pd(a, turn, _CMP_GT_OQ), _mm256_sub_pd(a, turn), a);
    a = Pick(Less(a, _mm256_setzero_pd()), _mm256_add_pd(a, turn), a);
    __m256d const rising = Less(a, _mm256_set1_pd(60.0));
    __m256d const span = Pick(rising, a, _mm256_sub_pd(_mm256_set1_pd(240.0), a));
    __m256d const ramp =
        _mm256_add_pd(m1, _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(m2, m1), span), _mm256_set1_pd(60.0)));
    __m256d const top = Less(a, _mm256_set1_pd(180.0)), falling = Less(a, _mm256_set1_pd(240.0));
    return Pick(rising, ramp, Pick(top, m2, Pick(falling, ramp, m1)));
}

// ToByte: v × 255 truncated into 0 ... 255, NaN to 0.
KEYING_AVX2 inline __m128i Byte4(__m256d v)
{
    __m256d const t = _mm256_mul_pd(v, _mm256_set1_pd(255.0));
    // max takes its second operand for a NaN.
    return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(t, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
}

// HSL_to_RGB and the bytes packed with alpha a.
KEYING_AVX2 inline __m128i FromHSL4(__m256d h, __m256d s, __m256d l, __m128i a)
{
    __m256d const one = _mm256_set1_pd(1.0);
    __m256d const low = _mm256_cmp_pd(l, _mm256_set1_pd(0.5), _CMP_LE_OQ);
    __m256d const m2 = Pick(low, _mm256_mul_pd(l, _mm256_add_pd(one, s)),
                            _mm256_sub_pd(_mm256_add_pd(l, s), _mm256_mul_pd(l, s)));
    __m256d const m1 = _mm256_sub_pd(_mm256_mul_pd(_mm256_set1_pd(2.0), l), m2);
    __m256d const hue = _mm256_mul_pd(_mm256_set1_pd(360.0), h);
    __m256d const third = _mm256_set1_pd(120.0);
    __m256d const flat = Equal(s, _mm256_setzero_pd());
    __m256d const r = Pick(flat, l, Channel4(m1, m2, _mm256_add_pd(hue, third)));
    __m256d const g = Pick(flat, l, Channel4(m1, m2, hue));
    __m256d const b = Pick(flat, l, Channel4(m1, m2, _mm256_sub_pd(hue, third)));
    __m128i const out = _mm_or_si128(_mm_slli_epi32(Byte4(r), 8), _mm_slli_epi32(Byte4(g), 16));
    return _mm_or_si128(_mm_or_si128(out, _mm_slli_epi32(Byte4(b), 24)), a);
}

// The entries trunc(h × 359) of the hue weight table.
KEYING_AVX2 inline __m128i HueIndex4(__m256d h)
{
    return _mm256_cvttpd_epi32(_mm256_mul_pd(h, _mm256_set1_pd(359.0)));
}

// Four entries of a table of 360, at the hue indices i.
KEYING_AVX2 inline __m256d Read4(double const* t, __m128i i)
{
    return _mm256_setr_pd(t[_mm_cvtsi128_si32(i)], t[_mm_extract_epi32(i, 1)], t[_mm_extract_epi32(i, 2)],
                          t[_mm_extract_epi32(i, 3)]);
}

KEYING_AVX2 inline __m256d Clamp01(__m256d v)
{
    __m256d const zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
    return Pick(Less(v, zero), zero, Pick(_mm256_cmp_pd(v, one, _CMP_GT_OQ), one, v));
}

struct cBytes4 {
    __m128i a, r, g, b;
};

KEYING_AVX2 inline cBytes4 Split4(__m128i p)
{
    __m128i const ff = _mm_set1_epi32(0xFF);
    return {_mm_and_si128(p, ff), _mm_and_si128(_mm_srli_epi32(p, 8), ff), _mm_and_si128(_mm_srli_epi32(p, 16), ff),
            _mm_srli_epi32(p, 24)};
}

// A straight pixel with its hue band's saturation taken out, by the weights
// of the hue weight table's entries, w = entry × kWeight + 1.
KEYING_AVX2 inline __m128i Erase4(__m128i p, double const* weights)
{
    cBytes4 const c = Split4(p);
    cHSL4 const hsl = ToHSL4(c.r, c.g, c.b);
    // A grey keeps saturation 0 and comes back through its lightness alone.
    __m256d const s = _mm256_mul_pd(Read4(weights, HueIndex4(hsl.h)), hsl.s);
    return FromHSL4(hsl.h, s, hsl.l, c.a);
}

// A straight pixel shifted by its hue band's weight; transparent and grey pixels pass.
KEYING_AVX2 inline __m128i Shift4(__m128i p, cHueShifts const& shifts)
{
    cBytes4 const c = Split4(p);
    cHSL4 const hsl = ToHSL4(c.r, c.g, c.b);
    __m128i const e = HueIndex4(hsl.h);
    __m256d h2 = _mm256_add_pd(Read4(shifts.hue, e), hsl.h);
    h2 = _mm256_sub_pd(h2, _mm256_floor_pd(h2));
    h2 = _mm256_and_pd(Less(h2, _mm256_set1_pd(1.0)), h2);
    __m256d const s2 = Clamp01(_mm256_add_pd(Read4(shifts.saturation, e), hsl.s));
    __m256d const l2 = Clamp01(_mm256_add_pd(Read4(shifts.luminance, e), hsl.l));
    __m128i const out = FromHSL4(h2, s2, l2, c.a);
    __m128i const flat = _mm_and_si128(_mm_cmpeq_epi32(c.r, c.g), _mm_cmpeq_epi32(c.r, c.b));
    __m128i const keep = _mm_or_si128(_mm_cmpeq_epi32(p, _mm_setzero_si128()), flat);
    return _mm_blendv_epi8(out, p, keep);
}

// Eight premultiplied pixels unmultiplied (UnmultiplyRGBA), four by four through
// work, and premultiplied again (PremultiplyRGBA); the last few through plain.
template <class Work, class Plain>
KEYING_AVX2 inline void StraightLoop(Pixel const* src, Pixel* dst, int n, Work work, Plain plain)
{
    __m256i const ff = _mm256_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i const p = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + i));
        __m256i const a = _mm256_and_si256(p, ff);
        __m256 const rcp = Reciprocal8(a);
        __m256i const r = Straight8(_mm256_and_si256(_mm256_srli_epi32(p, 8), ff), rcp);
        __m256i const g = Straight8(_mm256_and_si256(_mm256_srli_epi32(p, 16), ff), rcp);
        __m256i const b = Straight8(_mm256_srli_epi32(p, 24), rcp);
        __m256i const colour = _mm256_or_si256(_mm256_slli_epi32(r, 8),
                                               _mm256_or_si256(_mm256_slli_epi32(g, 16), _mm256_slli_epi32(b, 24)));
        // Alpha 0 unmultiplies to 0.
        __m256i const straight =
            _mm256_or_si256(_mm256_andnot_si256(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()), colour), a);
        __m256i const out = _mm256_setr_m128i(work(_mm256_castsi256_si128(straight)),
                                              work(_mm256_extracti128_si256(straight, 1)));
        __m256i const rounded = ScaleBytes8<eRound255>(out, _mm256_and_si256(out, ff));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_or_si256(_mm256_andnot_si256(ff, rounded), _mm256_and_si256(out, ff)));
    }
    Pixel rest[8];
    UnmultiplyRGBA(src + i, rest, n - i);
    plain(rest, n - i);
    PremultiplyRGBA(rest, dst + i, n - i);
}

} // namespace nHueVector

using namespace nHueVector;

KEYING_AVX2 void EraseHueAVX2(Pixel const* src, Pixel* dst, int n, int const* table)
{
    double weights[360];
    for (int e = 0; e < 360; ++e)
        weights[e] = table[e] * kWeight + 1.0;
    StraightLoop(
        src, dst, n, [&weights](__m128i p) KEYING_AVX2 { return Erase4(p, weights); },
        [table](Pixel* p, int m) { cRenderChromaEraser::DoMaskFromHSL(p, p, m, table); });
}

void MakeHueShifts(int const* table, double hueShift, double saturationShift, double luminanceShift,
                   cHueShifts* shifts)
{
    for (int e = 0; e < 360; ++e) {
        double const w = table[e] * kWeight + 1.0;
        shifts->hue[e] = (w * hueShift) / 359.0;
        shifts->saturation[e] = (w * saturationShift) / 255.0;
        shifts->luminance[e] = (w * luminanceShift) / 255.0;
    }
}

KEYING_AVX2 void ShiftHueAVX2(Pixel const* src, Pixel* dst, int n, int const* table, double hueShift,
                              double saturationShift, double luminanceShift)
{
    cHueShifts shifts;
    MakeHueShifts(table, hueShift, saturationShift, luminanceShift, &shifts);
    StraightLoop(
        src, dst, n, [&shifts](__m128i p) KEYING_AVX2 { return Shift4(p, shifts); },
        [&](Pixel* p, int m) {
            cRenderColorReplacer::Shift(p, p, m, table, hueShift, saturationShift, luminanceShift);
        });
}

} // namespace nFilterStack::nKeying

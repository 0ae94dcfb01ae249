// This file alone is built for AVX-512 VBMI, without contracted products.
#include "filterstack/filters/colour/adjustrow_avx512.h"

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

namespace {

// Each step below is the generic kernel's (adjustkernel.h) in the same order
// of operations, so every rounding is the same.
using vf = __m512;
using vm = __mmask16;

inline vf Set(float v)
{
    return _mm512_set1_ps(v);
}

inline vf Trunc(vf v)
{
    return _mm512_roundscale_ps(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

inline vf Floor(vf v)
{
    return _mm512_roundscale_ps(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

inline vf Clamp(vf v, float lo, float hi)
{
    return _mm512_min_ps(_mm512_max_ps(v, Set(lo)), Set(hi));
}

// Mask lanes take a, the others b.
inline vf Select(vm mask, vf a, vf b)
{
    return _mm512_mask_blend_ps(mask, b, a);
}

inline vm Lt(vf a, vf b)
{
    return _mm512_cmp_ps_mask(a, b, _CMP_LT_OQ);
}

inline vm Le(vf a, vf b)
{
    return _mm512_cmp_ps_mask(a, b, _CMP_LE_OQ);
}

inline vm Ge(vf a, vf b)
{
    return _mm512_cmp_ps_mask(a, b, _CMP_GE_OQ);
}

inline vm Eq(vf a, vf b)
{
    return _mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ);
}

struct cRGB {
    vf r, g, b;
};

inline cRGB Saturate(cRGB const& in, vf add)
{
    vf const max = _mm512_max_ps(in.r, _mm512_max_ps(in.g, in.b));
    vf const min = _mm512_min_ps(in.r, _mm512_min_ps(in.g, in.b));
    vm const grey = Eq(max, min);
    vf const one = Set(1.0f);
    vf const sum = _mm512_add_ps(max, min);
    vf const spread = Select(grey, one, _mm512_sub_ps(max, min));
    vf const d = Select(grey, one, _mm512_min_ps(sum, _mm512_sub_ps(Set(510.0f), sum)));
    vf const index = Trunc(_mm512_div_ps(_mm512_mul_ps(spread, Set(255.0f)), d));
    vf const e = _mm512_mul_ps(d, Clamp(_mm512_add_ps(index, add), 0.0f, 255.0f));
    vf const l = _mm512_mul_ps(sum, Set(128.0f));
    vf const halfE = Trunc(_mm512_mul_ps(e, Set(0.5f)));
    vf const mid = _mm512_sub_ps(_mm512_add_ps(in.r, _mm512_add_ps(in.g, in.b)), sum);
    vf const q = Trunc(_mm512_div_ps(_mm512_mul_ps(_mm512_sub_ps(sum, _mm512_add_ps(mid, mid)), e),
                                     _mm512_add_ps(spread, spread)));
    vf const k = Set(0.00390625f);
    vf const newMax = Trunc(_mm512_mul_ps(_mm512_add_ps(l, halfE), k));
    vf const newMin = Trunc(_mm512_mul_ps(_mm512_sub_ps(l, halfE), k));
    vf const newMid = Trunc(_mm512_mul_ps(_mm512_sub_ps(l, q), k));
    auto channel = [&](vf v) {
        vf const c = Select(Eq(v, max), newMax, Select(Eq(v, min), newMin, newMid));
        return Select(grey, v, c);
    };
    return {channel(in.r), channel(in.g), channel(in.b)};
}

inline vf HueChannel(vf p, vf q, vf angle)
{
    angle = Select(Lt(angle, Set(0.0f)), _mm512_add_ps(angle, Set(360.0f)),
                   Select(Ge(angle, Set(360.0f)), _mm512_sub_ps(angle, Set(360.0f)), angle));
    vf const qp = _mm512_sub_ps(q, p);
    vf const k = Set(0.016666668f);
    vf const rise = _mm512_add_ps(p, _mm512_mul_ps(_mm512_mul_ps(qp, angle), k));
    vf const fall = _mm512_add_ps(p, _mm512_mul_ps(_mm512_mul_ps(qp, _mm512_sub_ps(Set(240.0f), angle)), k));
    return Select(Lt(angle, Set(60.0f)), rise,
                  Select(Lt(angle, Set(180.0f)), q, Select(Lt(angle, Set(240.0f)), fall, p)));
}

inline vf Byte(vf v)
{
    return Clamp(Trunc(_mm512_mul_ps(v, Set(255.0f))), 0.0f, 255.0f);
}

inline cRGB Rotate(cRGB const& in, vf turn)
{
    vm const grey = Eq(in.r, in.g) & Eq(in.g, in.b);
    vf const u = Set(0.003921569f);
    vf const r = _mm512_mul_ps(in.r, u), g = _mm512_mul_ps(in.g, u), b = _mm512_mul_ps(in.b, u);
    vf const max = _mm512_max_ps(r, _mm512_max_ps(g, b));
    vf const min = _mm512_min_ps(r, _mm512_min_ps(g, b));
    vf const one = Set(1.0f);
    vf const l = _mm512_mul_ps(_mm512_add_ps(max, min), Set(0.5f));
    vf const d = Select(grey, one, _mm512_sub_ps(max, min));
    vm const dark = Le(l, Set(0.5f));
    vf const s = _mm512_div_ps(
        d, Select(grey, one, Select(dark, _mm512_add_ps(max, min), _mm512_sub_ps(_mm512_sub_ps(Set(2.0f), max), min))));
    vm const redMax = Eq(r, max);
    vm const greenMax = Eq(g, max);
    vf const over =
        _mm512_div_ps(Select(redMax, _mm512_sub_ps(g, b), Select(greenMax, _mm512_sub_ps(b, r), _mm512_sub_ps(r, g))), d);
    vf const sixty = Set(60.0f);
    vf deg = Select(redMax, _mm512_mul_ps(over, sixty),
                    _mm512_mul_ps(_mm512_add_ps(over, Select(greenMax, Set(2.0f), Set(4.0f))), sixty));
    deg = Select(Lt(deg, Set(0.0f)), _mm512_add_ps(deg, Set(360.0f)), deg);
    vf h = _mm512_mul_ps(deg, Set(1.0f / 360.0f));
    h = Select(Ge(h, one), _mm512_sub_ps(h, one), h);
    vf const t = _mm512_add_ps(h, turn);
    vf const hd = _mm512_mul_ps(_mm512_sub_ps(t, Floor(t)), Set(360.0f));
    vf const q = Select(dark, _mm512_mul_ps(l, _mm512_add_ps(one, s)),
                        _mm512_sub_ps(_mm512_add_ps(l, s), _mm512_mul_ps(l, s)));
    vf const p = _mm512_sub_ps(_mm512_mul_ps(Set(2.0f), l), q);
    return {Select(grey, in.r, Byte(HueChannel(p, q, _mm512_add_ps(hd, Set(120.0f))))),
            Select(grey, in.g, Byte(HueChannel(p, q, hd))),
            Select(grey, in.b, Byte(HueChannel(p, q, _mm512_sub_ps(hd, Set(120.0f)))))};
}

inline vf Channel(__m512i px, int shift)
{
    return _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(px, unsigned(shift)), _mm512_set1_epi32(0xFF)));
}

} // namespace

bool nAdjustAvx512::Available()
{
    static bool const has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    }();
    return has;
}

void nAdjustAvx512::AdjustRow(Pixel const* in, Pixel* out, int n, unsigned char const* tone, int addend, float turn,
                              bool rotate)
{
    using namespace nStraightBytesAvx512;
    __m512i t0 = _mm512_setzero_si512(), t1 = t0, t2 = t0, t3 = t0;
    if (tone) {
        t0 = _mm512_loadu_si512(tone);
        t1 = _mm512_loadu_si512(tone + 64);
        t2 = _mm512_loadu_si512(tone + 128);
        t3 = _mm512_loadu_si512(tone + 192);
    }
    __m512i const byte = _mm512_set1_epi32(0xFF), zero = _mm512_setzero_si512();
    __m512i const opaqueAlpha = _mm512_set1_epi32(0xFF);
    __mmask64 const alphas = 0x1111111111111111ull; // byte 0 of every pixel
    __m512i const half = _mm512_set1_epi16(128);
    vf const add = Set(static_cast<float>(addend < -255 ? -255 : addend > 255 ? 255 : addend));
    vf const turns = Set(turn);
    auto group = [&](__m512i v) {
        __m512i const a = _mm512_and_si512(v, byte);
        __mmask16 const some = _mm512_test_epi32_mask(v, byte);
        if (some == 0)
            return zero;
        bool const opaque = _mm512_cmpeq_epi32_mask(a, opaqueAlpha) == 0xFFFF;
        __m512i straight = v;
        __m512i alpha4 = zero;
        if (!opaque) {
            alpha4 = SpreadAlpha(v);
            __m512i const held = _mm512_min_epu8(v, alpha4);
            __m512 const rcp = Reciprocal(a);
            straight = a;
            for (unsigned shift : {8u, 16u, 24u})
                straight = _mm512_or_si512(straight, _mm512_slli_epi32(Straight(held, shift, rcp), shift));
        }
        if (tone)
            straight = _mm512_mask_blend_epi8(alphas, Lookup(straight, t0, t1, t2, t3), straight);
        cRGB c = Saturate({Channel(straight, 8), Channel(straight, 16), Channel(straight, 24)}, add);
        if (rotate)
            c = Rotate(c, turns);
        auto bits = [&](vf channel, unsigned shift) {
            return _mm512_slli_epi32(_mm512_and_si512(_mm512_cvttps_epi32(channel), byte), shift);
        };
        __m512i const colours = _mm512_or_si512(_mm512_or_si512(bits(c.r, 8), bits(c.g, 16)), bits(c.b, 24));
        if (opaque)
            return _mm512_or_si512(colours, a);
        // Every byte premultiplied in 16-bit lanes (t = c × a + 128, (t + t >> 8) >> 8),
        // the alpha byte taken as 255 so that it comes out as a.
        __m512i const mapped = _mm512_or_si512(colours, byte);
        __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(mapped, zero), _mm512_unpacklo_epi8(alpha4, zero));
        __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(mapped, zero), _mm512_unpackhi_epi8(alpha4, zero));
        lo = _mm512_add_epi16(lo, half);
        hi = _mm512_add_epi16(hi, half);
        lo = _mm512_srli_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), 8);
        hi = _mm512_srli_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), 8);
        return _mm512_packus_epi16(lo, hi);
    };
    ForGroups(in, out, n, group);
}

} // namespace nFilterStack

#else

namespace nFilterStack {

bool nAdjustAvx512::Available()
{
    return false;
}

void nAdjustAvx512::AdjustRow(Pixel const*, Pixel*, int, unsigned char const*, int, float, bool) {}

} // namespace nFilterStack

#endif

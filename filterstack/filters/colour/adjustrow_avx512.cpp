// This file alone is built for AVX-512 VBMI, without contracted products.
#include "core/cpuinfo.h"
#include "filterstack/filters/colour/adjustrow_avx512.h"

#include <cstring>

void nFilterStack::nAdjustAvx512::cMemo::Clear()
{
    std::memset(key, 0xFF, sizeof key);
}

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "filterstack/filters/effects/straightbytes_avx512.h"

#include <immintrin.h>

#define ADJUST_INLINE inline __attribute__((always_inline))
#define ADJUST_LAMBDA_INLINE __attribute__((always_inline))

namespace nFilterStack {

namespace {

// Each step below is the generic kernel's (adjustkernel.h) in the same order
// of operations, so every rounding is the same. The colour steps run on K
// groups side by side (V<K>, one vector a group), which keeps the processor
// busy through each group's long chain of dependent steps.
template <int K>
struct V {
    __m512 v[K];
};
template <int K>
struct M {
    __mmask16 m[K];
};

#define ADJUST_EACH for (int k = 0; k < K; ++k)

template <int K>
ADJUST_INLINE V<K> Set(float x)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm512_set1_ps(x);
    return r;
}

#define ADJUST_BINARY(name, op)                                                                                        \
    template <int K>                                                                                                   \
    ADJUST_INLINE V<K> name(V<K> a, V<K> b)                                                                            \
    {                                                                                                                  \
        V<K> r;                                                                                                        \
        ADJUST_EACH r.v[k] = op(a.v[k], b.v[k]);                                                                       \
        return r;                                                                                                      \
    }                                                                                                                  \
    template <int K>                                                                                                   \
    ADJUST_INLINE V<K> name(V<K> a, float b)                                                                           \
    {                                                                                                                  \
        return name(a, Set<K>(b));                                                                                     \
    }                                                                                                                  \
    template <int K>                                                                                                   \
    ADJUST_INLINE V<K> name(float a, V<K> b)                                                                           \
    {                                                                                                                  \
        return name(Set<K>(a), b);                                                                                     \
    }
ADJUST_BINARY(Add, _mm512_add_ps)
ADJUST_BINARY(Sub, _mm512_sub_ps)
ADJUST_BINARY(Mul, _mm512_mul_ps)
ADJUST_BINARY(Div, _mm512_div_ps)
ADJUST_BINARY(Min, _mm512_min_ps)
ADJUST_BINARY(Max, _mm512_max_ps)

#define ADJUST_COMPARE(name, predicate)                                                                                \
    template <int K>                                                                                                   \
    ADJUST_INLINE M<K> name(V<K> a, V<K> b)                                                                            \
    {                                                                                                                  \
        M<K> r;                                                                                                        \
        ADJUST_EACH r.m[k] = _mm512_cmp_ps_mask(a.v[k], b.v[k], predicate);                                            \
        return r;                                                                                                      \
    }                                                                                                                  \
    template <int K>                                                                                                   \
    ADJUST_INLINE M<K> name(V<K> a, float b)                                                                           \
    {                                                                                                                  \
        return name(a, Set<K>(b));                                                                                     \
    }
ADJUST_COMPARE(Lt, _CMP_LT_OQ)
ADJUST_COMPARE(Le, _CMP_LE_OQ)
ADJUST_COMPARE(Ge, _CMP_GE_OQ)
ADJUST_COMPARE(Eq, _CMP_EQ_OQ)

template <int K>
ADJUST_INLINE V<K> Trunc(V<K> a)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm512_roundscale_ps(a.v[k], _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    return r;
}

template <int K>
ADJUST_INLINE V<K> Floor(V<K> a)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm512_roundscale_ps(a.v[k], _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    return r;
}

template <int K>
ADJUST_INLINE V<K> Clamp(V<K> v, float lo, float hi)
{
    return Min(Max(v, lo), hi);
}

// Mask lanes take a, the others b.
template <int K>
ADJUST_INLINE V<K> Select(M<K> mask, V<K> a, V<K> b)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm512_mask_blend_ps(mask.m[k], b.v[k], a.v[k]);
    return r;
}

template <int K>
ADJUST_INLINE V<K> Select(M<K> mask, float a, float b)
{
    return Select(mask, Set<K>(a), Set<K>(b));
}

// a + c in the mask lanes, a in the others.
template <int K>
ADJUST_INLINE V<K> AddWhere(M<K> mask, V<K> a, float c)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm512_mask_add_ps(a.v[k], mask.m[k], a.v[k], _mm512_set1_ps(c));
    return r;
}

template <int K>
ADJUST_INLINE V<K> SubWhere(M<K> mask, V<K> a, float c)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm512_mask_sub_ps(a.v[k], mask.m[k], a.v[k], _mm512_set1_ps(c));
    return r;
}

// 1 in the mask lanes, a - b in the others.
template <int K>
ADJUST_INLINE V<K> OneOrDifference(M<K> mask, V<K> a, V<K> b)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm512_mask_sub_ps(_mm512_set1_ps(1.0f), __mmask16(~mask.m[k]), a.v[k], b.v[k]);
    return r;
}

template <int K>
struct cRGB {
    V<K> r, g, b;
    V<K> max, min; // of r, g and b as Saturate leaves them (Rotate passes them on as they were)
};

template <int K>
ADJUST_INLINE cRGB<K> Saturate(cRGB<K> const& in, V<K> add)
{
    V<K> const max = Max(in.r, Max(in.g, in.b));
    V<K> const min = Min(in.r, Min(in.g, in.b));
    M<K> const grey = Eq(max, min);
    V<K> const one = Set<K>(1.0f);
    V<K> const sum = Add(max, min);
    V<K> const spread = OneOrDifference(grey, max, min);
    V<K> const d = Select(grey, one, Min(sum, Sub(510.0f, sum)));
    V<K> const index = Trunc(Div(Mul(spread, 255.0f), d));
    V<K> const e = Mul(d, Clamp(Add(index, add), 0.0f, 255.0f));
    V<K> const l = Mul(sum, 128.0f);
    V<K> const halfE = Trunc(Mul(e, 0.5f));
    V<K> const mid = Sub(Add(in.r, Add(in.g, in.b)), sum);
    V<K> const q = Trunc(Div(Mul(Sub(sum, Add(mid, mid)), e), Add(spread, spread)));
    V<K> const newMax = Trunc(Mul(Add(l, halfE), 0.00390625f));
    V<K> const newMin = Trunc(Mul(Sub(l, halfE), 0.00390625f));
    V<K> const newMid = Trunc(Mul(Sub(l, q), 0.00390625f));
    auto channel = [&](V<K> v) ADJUST_LAMBDA_INLINE { return Select(grey, v, Select(Eq(v, max), newMax, Select(Eq(v, min), newMin, newMid))); };
    // |q| <= halfE, so newMin <= newMid <= newMax: the largest and smallest
    // channels stay where they were.
    return {channel(in.r), channel(in.g), channel(in.b), Select(grey, max, newMax), Select(grey, min, newMin)};
}

// The byte of v: v × 255 truncated and held within 0 .. 255. What the hue
// turn makes of a colour that is not grey lies within 0 .. 1 up to rounding
// far below 1 / 255 (p, q and the slopes between them), so v × 255 lies
// within -1 .. 256 and its conversion toward zero (Colours) is that byte
// already: the truncation and the bounds are left to it.
template <int K>
ADJUST_INLINE V<K> Byte(V<K> v)
{
    return Mul(v, 255.0f);
}

// One channel of the hue turn at an angle within 0 .. 360: rising from p to q
// below 60, q to 180, falling to p until 240, then p (the byte of each, to be
// converted toward zero).
template <int K>
ADJUST_INLINE V<K> HueChannel(V<K> p, V<K> qp, V<K> byteP, V<K> byteQ, V<K> angle)
{
    M<K> const rising = Lt(angle, 60.0f);
    V<K> const along = Select(rising, angle, Sub(240.0f, angle));
    V<K> const slope = Byte(Add(p, Mul(Mul(qp, along), 0.016666668f)));
    return Select(rising, slope, Select(Lt(angle, 180.0f), byteQ, Select(Lt(angle, 240.0f), slope, byteP)));
}

template <int K>
ADJUST_INLINE cRGB<K> Rotate(cRGB<K> const& in, V<K> turn)
{
    // Multiplying by u keeps the order of the channels and sets none equal,
    // so the largest and smallest scaled channels are those of in scaled.
    M<K> const grey = Eq(in.max, in.min);
    float const u = 0.003921569f;
    V<K> const r = Mul(in.r, u), g = Mul(in.g, u), b = Mul(in.b, u);
    V<K> const max = Mul(in.max, u), min = Mul(in.min, u);
    V<K> const one = Set<K>(1.0f);
    V<K> const l = Mul(Add(max, min), 0.5f);
    V<K> const d = OneOrDifference(grey, max, min);
    M<K> const dark = Le(l, 0.5f);
    V<K> const s = Div(d, Select(grey, one, Select(dark, Add(max, min), Sub(Sub(2.0f, max), min))));
    M<K> const redMax = Eq(in.r, in.max);
    M<K> const greenMax = Eq(in.g, in.max);
    V<K> const over = Div(Select(redMax, Sub(g, b), Select(greenMax, Sub(b, r), Sub(r, g))), d);
    // over + 0 is over (or +0 for -0, which the steps below treat alike).
    V<K> deg = Mul(Add(over, Select(redMax, Set<K>(0.0f), Select(greenMax, 2.0f, 4.0f))), 60.0f);
    deg = AddWhere(Lt(deg, 0.0f), deg, 360.0f);
    V<K> h = Mul(deg, 1.0f / 360.0f);
    h = SubWhere(Ge(h, one), h, 1.0f);
    V<K> const t = Add(h, turn);
    // 0 <= hd <= 360: red's angle is never below 0, blue's never 360 or more.
    V<K> const hd = Mul(Sub(t, Floor(t)), 360.0f);
    V<K> const q = Select(dark, Mul(l, Add(one, s)), Sub(Add(l, s), Mul(l, s)));
    V<K> const p = Sub(Mul(Set<K>(2.0f), l), q);
    V<K> const qp = Sub(q, p), byteP = Byte(p), byteQ = Byte(q);
    V<K> const red = Add(hd, 120.0f), blue = Sub(hd, 120.0f);
    V<K> const redAngle = SubWhere(Ge(red, 360.0f), red, 360.0f);
    V<K> const greenAngle = SubWhere(Ge(hd, 360.0f), hd, 360.0f);
    V<K> const blueAngle = AddWhere(Lt(blue, 0.0f), blue, 360.0f);
    return {Select(grey, in.r, HueChannel(p, qp, byteP, byteQ, redAngle)),
            Select(grey, in.g, HueChannel(p, qp, byteP, byteQ, greenAngle)),
            Select(grey, in.b, HueChannel(p, qp, byteP, byteQ, blueAngle)), in.max, in.min};
}

ADJUST_INLINE __m512 Channel(__m512i px, unsigned shift)
{
    return _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(px, shift), _mm512_set1_epi32(0xFF)));
}

// The settings of a row and the vectors made from them once.
struct cSettings {
    __m512i t0, t1, t2, t3; // the tone table
    bool tone;
    float add;
    float turn;
    bool rotate;
};

// The colour bytes of K groups of straight pixels adjusted, in place (alpha
// bytes 0).
template <int K>
ADJUST_INLINE void Colours(__m512i* px, cSettings const& s)
{
    using namespace nStraightBytesAvx512;
    cRGB<K> c;
    ADJUST_EACH
    {
        __m512i const toned = s.tone ? Lookup(px[k], s.t0, s.t1, s.t2, s.t3) : px[k];
        c.r.v[k] = Channel(toned, 8);
        c.g.v[k] = Channel(toned, 16);
        c.b.v[k] = Channel(toned, 24);
    }
    c = Saturate<K>(c, Set<K>(s.add));
    if (s.rotate)
        c = Rotate<K>(c, Set<K>(s.turn));
    __m512i const byte = _mm512_set1_epi32(0xFF);
    auto bits = [&](__m512 channel, unsigned shift) ADJUST_LAMBDA_INLINE {
        return _mm512_slli_epi32(_mm512_and_si512(_mm512_cvttps_epi32(channel), byte), shift);
    };
    ADJUST_EACH px[k] = _mm512_or_si512(_mm512_or_si512(bits(c.r.v[k], 8), bits(c.g.v[k], 16)), bits(c.b.v[k], 24));
}

// A group read and waiting for its colours.
struct cGroup {
    __m512i straight; // then the adjusted colour bytes
    __m512i alpha;    // of each lane
    int at;
    __mmask16 lanes;  // those of the row
    bool opaque;
    int slot;         // of the memo, for a one-colour group (else -1)
    int lane;         // its first lane that is not clear
};

ADJUST_INLINE int Slot(Pixel key)
{
    return int((key * 0x9E3779B1u) >> 22);
}

ADJUST_INLINE void Write(Pixel* out, cGroup const& g, __m512i colours)
{
    __m512i const px = g.opaque ? _mm512_or_si512(colours, g.alpha)
                                : nStraightBytesAvx512::Premultiply(_mm512_or_si512(colours, _mm512_set1_epi32(0xFF)),
                                                                    nStraightBytesAvx512::SpreadAlpha(g.alpha));
    if (g.lanes == 0xFFFF)
        _mm512_storeu_si512(out + g.at, px);
    else
        _mm512_mask_storeu_epi32(out + g.at, g.lanes, px);
}

// The colours of K waiting groups, written, and kept in the memo for those of one colour.
template <int K>
ADJUST_INLINE void Finish(Pixel* out, cGroup* groups, cSettings const& s, nAdjustAvx512::cMemo& memo)
{
    __m512i px[K];
    ADJUST_EACH px[k] = groups[k].straight;
    Colours<K>(px, s);
    ADJUST_EACH
    {
        cGroup const& g = groups[k];
        if (g.slot >= 0) {
            __m512i const key = _mm512_permutexvar_epi32(_mm512_set1_epi32(g.lane), g.straight);
            __m512i const value = _mm512_permutexvar_epi32(_mm512_set1_epi32(g.lane), px[k]);
            memo.key[g.slot] = Pixel(_mm_cvtsi128_si32(_mm512_castsi512_si128(key))) >> 8;
            memo.value[g.slot] = Pixel(_mm_cvtsi128_si32(_mm512_castsi512_si128(value)));
        }
        Write(out, g, px[k]);
    }
}

} // namespace

bool nAdjustAvx512::Available()
{
    return nOS::nCPUInfo::HasAVX512VBMI();
}

void nAdjustAvx512::AdjustRow(Pixel const* in, Pixel* out, int n, unsigned char const* tone, int addend, float turn,
                              bool rotate, cMemo& memo)
{
    using namespace nStraightBytesAvx512;
    cSettings s;
    s.tone = tone != nullptr;
    s.t0 = s.t1 = s.t2 = s.t3 = _mm512_setzero_si512();
    if (tone) {
        s.t0 = _mm512_loadu_si512(tone);
        s.t1 = _mm512_loadu_si512(tone + 64);
        s.t2 = _mm512_loadu_si512(tone + 128);
        s.t3 = _mm512_loadu_si512(tone + 192);
    }
    s.add = static_cast<float>(addend < -255 ? -255 : addend > 255 ? 255 : addend);
    s.turn = turn;
    s.rotate = rotate;
    __m512i const byte = _mm512_set1_epi32(0xFF), zero = _mm512_setzero_si512();
    __m512i const colourBytes = _mm512_set1_epi32(int(0xFFFFFF00u));
    // Three groups side by side keep the processor's units busiest.
    constexpr int kBatch = 3;
    cGroup waiting[kBatch];
    int held = 0;
    for (int x = 0; x < n; x += 16) {
        __mmask16 const lanes = n - x >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - x)) - 1);
        __m512i const v = lanes == 0xFFFF ? _mm512_loadu_si512(in + x) : _mm512_maskz_loadu_epi32(lanes, in + x);
        __mmask16 const some = _mm512_test_epi32_mask(v, byte);
        if (some == 0) {
            // A whole store where the row has every lane: on some processors a
            // masked one costs several times as much, even with every lane set.
            if (lanes == 0xFFFF)
                _mm512_storeu_si512(out + x, zero);
            else
                _mm512_mask_storeu_epi32(out + x, lanes, zero);
            continue;
        }
        cGroup& g = waiting[held];
        g.at = x;
        g.lanes = lanes;
        g.alpha = _mm512_and_si512(v, byte);
        g.opaque = _mm512_cmpeq_epi32_mask(g.alpha, byte) == 0xFFFF;
        g.straight = g.opaque ? _mm512_and_si512(v, colourBytes) : StraightColours(v);
        // One straight colour in every lane that is not clear: from the memo if it is there.
        g.lane = __builtin_ctz(some);
        __m512i const first = _mm512_permutexvar_epi32(_mm512_set1_epi32(g.lane), g.straight);
        g.slot = -1;
        if (_mm512_mask_cmpeq_epi32_mask(some, g.straight, first) == some) {
            Pixel const key = Pixel(_mm_cvtsi128_si32(_mm512_castsi512_si128(first))) >> 8;
            int const slot = Slot(key);
            if (memo.key[slot] == key) {
                Write(out, g, _mm512_set1_epi32(int(memo.value[slot])));
                continue;
            }
            g.slot = slot;
        }
        if (++held == kBatch) {
            Finish<kBatch>(out, waiting, s, memo);
            held = 0;
        }
    }
    if (held == 1)
        Finish<1>(out, waiting, s, memo);
    else if (held == 2)
        Finish<2>(out, waiting, s, memo);
}

} // namespace nFilterStack

#else

namespace nFilterStack {

bool nAdjustAvx512::Available()
{
    return false;
}

void nAdjustAvx512::AdjustRow(Pixel const*, Pixel*, int, unsigned char const*, int, float, bool, cMemo&) {}

} // namespace nFilterStack

#endif

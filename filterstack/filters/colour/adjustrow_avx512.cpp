// This file alone is built for AVX-512 VBMI, without contracted products.
#include "core/cpuinfo.h"
#include "filterstack/filters/colour/adjustrow_avx512.h"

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

// The vector steps of the colour steps (adjuststeps.h) on 512-bit vectors.
// The colour steps run on K groups side by side (V<K>, one vector a group),
// which keeps the processor busy through each group's long chain of
// dependent steps.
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

#include "filterstack/filters/colour/adjuststeps.h"

template <int K>
ADJUST_INLINE V<K> Clamp(V<K> v, float lo, float hi)
{
    return Min(Max(v, lo), hi);
}

// The saturation remap: each step the generic kernel's (adjustkernel.h) in
// the same order of operations.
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
ADJUST_INLINE void Finish(Pixel* out, cGroup* groups, cSettings const& s, cAdjustMemo& memo)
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
            memo.Keep(g.slot, Pixel(_mm_cvtsi128_si32(_mm512_castsi512_si128(key))) >> 8,
                      Pixel(_mm_cvtsi128_si32(_mm512_castsi512_si128(value))));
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
                              bool rotate, cAdjustMemo& memo)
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
            int const slot = cAdjustMemo::Slot(key);
            if (memo.Holds(slot, key)) {
                Write(out, g, _mm512_set1_epi32(int(memo.entry[slot].value)));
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

void nAdjustAvx512::AdjustRow(Pixel const*, Pixel*, int, unsigned char const*, int, float, bool, cAdjustMemo&) {}

} // namespace nFilterStack

#endif

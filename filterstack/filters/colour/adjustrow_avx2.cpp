// This file alone is built for AVX2, without contracted products.
#include "core/cpuinfo.h"
#include "filterstack/filters/colour/adjustrow_avx2.h"

#if defined(__AVX2__)

#include <immintrin.h>

#define ADJUST_INLINE inline __attribute__((always_inline))
#define ADJUST_LAMBDA_INLINE __attribute__((always_inline))

namespace nFilterStack {

namespace {

// The vector steps of the hue turn (adjuststeps.h) on 256-bit vectors, masks
// held as vectors of all-ones lanes. The comparisons and selections are
// written as vector expressions rather than intrinsics, so that the compiler
// knows a mask's lanes are all ones or zero and blends by it directly.
typedef int tMask __attribute__((vector_size(32)));

template <int K>
struct V {
    __m256 v[K];
};
template <int K>
struct M {
    tMask m[K];
};

#define ADJUST_EACH for (int k = 0; k < K; ++k)

template <int K>
ADJUST_INLINE V<K> Set(float x)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm256_set1_ps(x);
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
ADJUST_BINARY(Add, _mm256_add_ps)
ADJUST_BINARY(Sub, _mm256_sub_ps)
ADJUST_BINARY(Mul, _mm256_mul_ps)
ADJUST_BINARY(Div, _mm256_div_ps)
ADJUST_BINARY(Min, _mm256_min_ps)
ADJUST_BINARY(Max, _mm256_max_ps)

// The bit patterns of a vector's numbers as integers.
ADJUST_INLINE tMask Bits(__m256 v)
{
    return (tMask)v;
}

ADJUST_INLINE __m256 Float(tMask v)
{
    return (__m256)v;
}

// Equal whole numbers from conversions of integers (never -0 nor NaN) are
// equal bit patterns: compared as integers, by units that do not also
// multiply and blend.
template <int K>
ADJUST_INLINE M<K> Eq(V<K> a, V<K> b)
{
    M<K> r;
    ADJUST_EACH r.m[k] = Bits(a.v[k]) == Bits(b.v[k]);
    return r;
}

// The comparisons with a bound b, ordered and quiet. With b above 0, as
// integers too: numbers of 0 and more are in the order of their bit
// patterns, and those below 0 (-0 among them) read as negative integers,
// below every positive number's, as they are below b.
#define ADJUST_COMPARE(name, op)                                                                                       \
    template <int K>                                                                                                   \
    ADJUST_INLINE M<K> name(V<K> a, float b)                                                                           \
    {                                                                                                                  \
        M<K> r;                                                                                                        \
        if (b > 0.0f) {                                                                                                \
            tMask const bound = Bits(_mm256_set1_ps(b));                                                               \
            ADJUST_EACH r.m[k] = Bits(a.v[k]) op bound;                                                                \
        } else {                                                                                                       \
            ADJUST_EACH r.m[k] = a.v[k] op _mm256_set1_ps(b);                                                          \
        }                                                                                                              \
        return r;                                                                                                      \
    }
ADJUST_COMPARE(Lt, <)
ADJUST_COMPARE(Le, <=)
ADJUST_COMPARE(Ge, >=)

template <int K>
ADJUST_INLINE V<K> Floor(V<K> a)
{
    V<K> r;
    ADJUST_EACH r.v[k] = _mm256_round_ps(a.v[k], _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    return r;
}

// Mask lanes take a, the others b.
template <int K>
ADJUST_INLINE V<K> Select(M<K> mask, V<K> a, V<K> b)
{
    V<K> r;
    ADJUST_EACH r.v[k] = mask.m[k] ? a.v[k] : b.v[k];
    return r;
}

// Of two numbers, by bitwise steps.
template <int K>
ADJUST_INLINE V<K> Select(M<K> mask, float a, float b)
{
    tMask const x = Bits(_mm256_set1_ps(a)), y = Bits(_mm256_set1_ps(b));
    V<K> r;
    ADJUST_EACH r.v[k] = Float((mask.m[k] & x) | (~mask.m[k] & y));
    return r;
}

// a - (+0) is a for every a, -0 included; a - (-c) is a + c.
template <int K>
ADJUST_INLINE V<K> AddWhere(M<K> mask, V<K> a, float c)
{
    tMask const minus = Bits(_mm256_set1_ps(-c));
    V<K> r;
    ADJUST_EACH r.v[k] = _mm256_sub_ps(a.v[k], Float(mask.m[k] & minus));
    return r;
}

template <int K>
ADJUST_INLINE V<K> SubWhere(M<K> mask, V<K> a, float c)
{
    tMask const by = Bits(_mm256_set1_ps(c));
    V<K> r;
    ADJUST_EACH r.v[k] = _mm256_sub_ps(a.v[k], Float(mask.m[k] & by));
    return r;
}

template <int K>
ADJUST_INLINE V<K> OneOrDifference(M<K> mask, V<K> a, V<K> b)
{
    return Select(mask, Set<K>(1.0f), Sub(a, b));
}

#include "filterstack/filters/colour/adjuststeps.h"

// The alpha of every pixel in its four bytes.
ADJUST_INLINE __m256i SpreadAlpha(__m256i v)
{
    return _mm256_shuffle_epi8(v, _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4,
                                                   4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12));
}

// The colour bytes of each premultiplied pixel of v unmultiplied, alpha bytes
// 0; alpha 0 gives 0. As nStraightBytesAvx512::StraightColours: 255 / a in
// floats (a of 0 taken as 1) raised by a factor 1 + 2^-19, which outweighs the
// roundings while a quotient short of an integer stays short of it, so that
// c × 255 / a truncates exactly, colours held at their alpha.
ADJUST_INLINE __m256i StraightColours(__m256i v)
{
    __m256i const byte = _mm256_set1_epi32(0xFF);
    __m256i const held = _mm256_min_epu8(v, SpreadAlpha(v));
    __m256 const rcp = _mm256_div_ps(_mm256_set1_ps(255.0f * (1.0f + 1.0f / 524288.0f)),
                                     _mm256_cvtepi32_ps(_mm256_max_epi32(_mm256_and_si256(v, byte),
                                                                         _mm256_set1_epi32(1))));
    auto straight = [&](int shift) ADJUST_LAMBDA_INLINE {
        __m256i const c = _mm256_and_si256(_mm256_srli_epi32(held, shift), byte);
        return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(c), rcp));
    };
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(straight(8), 8), _mm256_slli_epi32(straight(16), 16)),
                           _mm256_slli_epi32(straight(24), 24));
}

// Every byte of v times the alpha byte of its pixel in alpha4 (SpreadAlpha),
// rounded as premultiplying does (t = c × a + 128, (t + t >> 8) >> 8, which
// for t below 2^16 is (t × 257) >> 16): an alpha byte of 255 comes out as the
// alpha.
ADJUST_INLINE __m256i Premultiply(__m256i v, __m256i alpha4)
{
    __m256i const zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    __m256i const factor = _mm256_set1_epi16(257);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), _mm256_unpacklo_epi8(alpha4, zero));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), _mm256_unpackhi_epi8(alpha4, zero));
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, half), factor);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, half), factor);
    return _mm256_packus_epi16(lo, hi);
}

ADJUST_INLINE __m256i Channel(__m256i px, int shift)
{
    return _mm256_and_si256(_mm256_srli_epi32(px, shift), _mm256_set1_epi32(0xFF));
}

// The settings of a row.
struct cSettings {
    __m256i tone[16]; // entries 16 h .. 16 h + 15 of the tone table in both halves of tone[h]
    bool toned;
    int add;
    float turn;
    bool rotate;
};

// The saturation remap of K groups in 32-bit integer lanes: the integer rule
// itself, its two divisions in single precision as the generic kernel does
// them (every operand and product below 2^24, so each step is the same number
// there). In integer lanes the steps are fewer (shifts for the divisions by
// powers of two, no truncations) and run on every vector unit. r, g and b are
// the channels 0 .. 255 (replaced by their new values); max and min of them,
// as they come out, for the hue turn.
template <int K>
struct cInts {
    __m256i r[K], g[K], b[K], max[K], min[K];
};

template <int K>
ADJUST_INLINE void SaturateInts(cInts<K>& c, int addend)
{
    __m256i const one = _mm256_set1_epi32(1), add = _mm256_set1_epi32(addend);
    __m256i const zero = _mm256_setzero_si256(), top = _mm256_set1_epi32(255);
    ADJUST_EACH
    {
        __m256i const r = c.r[k], g = c.g[k], b = c.b[k];
        __m256i const max = _mm256_max_epi32(r, _mm256_max_epi32(g, b));
        __m256i const min = _mm256_min_epi32(r, _mm256_min_epi32(g, b));
        __m256i const grey = _mm256_cmpeq_epi32(max, min);
        __m256i const sum = _mm256_add_epi32(max, min);
        __m256i const spread = _mm256_blendv_epi8(_mm256_sub_epi32(max, min), one, grey);
        __m256i const d = _mm256_blendv_epi8(_mm256_min_epi32(sum, _mm256_sub_epi32(_mm256_set1_epi32(510), sum)), one,
                                             grey);
        // spread × 255 / d truncated.
        __m256i const index = _mm256_cvttps_epi32(_mm256_div_ps(
            _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_slli_epi32(spread, 8), spread)), _mm256_cvtepi32_ps(d)));
        __m256i const e =
            _mm256_mullo_epi32(d, _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(index, add), zero), top));
        __m256i const l = _mm256_slli_epi32(sum, 7);
        __m256i const halfE = _mm256_srli_epi32(e, 1);
        __m256i const mid = _mm256_sub_epi32(_mm256_add_epi32(r, _mm256_add_epi32(g, b)), sum);
        // (sum - 2 mid) e / 2 spread, toward zero; within ±halfE, so that l - q,
        // as l ± halfE, is never below 0 and the shifts below truncate.
        __m256i const num = _mm256_mullo_epi32(_mm256_sub_epi32(sum, _mm256_add_epi32(mid, mid)), e);
        __m256i const q = _mm256_cvttps_epi32(
            _mm256_div_ps(_mm256_cvtepi32_ps(num), _mm256_cvtepi32_ps(_mm256_add_epi32(spread, spread))));
        __m256i const newMax = _mm256_srli_epi32(_mm256_add_epi32(l, halfE), 8);
        __m256i const newMin = _mm256_srli_epi32(_mm256_sub_epi32(l, halfE), 8);
        __m256i const newMid = _mm256_srli_epi32(_mm256_sub_epi32(l, q), 8);
        auto channel = [&](__m256i v) ADJUST_LAMBDA_INLINE {
            __m256i const out = _mm256_blendv_epi8(_mm256_blendv_epi8(newMid, newMin, _mm256_cmpeq_epi32(v, min)),
                                                   newMax, _mm256_cmpeq_epi32(v, max));
            return _mm256_blendv_epi8(out, v, grey);
        };
        c.r[k] = channel(r);
        c.g[k] = channel(g);
        c.b[k] = channel(b);
        c.max[k] = _mm256_blendv_epi8(newMax, max, grey);
        c.min[k] = _mm256_blendv_epi8(newMin, min, grey);
    }
}

// Every byte of v through the tone table: the sixteen rows of sixteen looked
// up by the low four bits, then chosen between by bits 4, 5, 6 and 7 in turn
// (the blends read the top bit of each byte of their mask).
ADJUST_INLINE __m256i Tone(__m256i v, __m256i const* tone)
{
    __m256i const low = _mm256_and_si256(v, _mm256_set1_epi8(0x0F));
    __m256i row[16];
    for (int h = 0; h < 16; ++h)
        row[h] = _mm256_shuffle_epi8(_mm256_load_si256(tone + h), low);
    for (int bit = 4, n = 16; bit < 8; ++bit, n /= 2) {
        __m256i const mask = _mm256_slli_epi16(v, 7 - bit);
        for (int h = 0; h < n / 2; ++h)
            row[h] = _mm256_blendv_epi8(row[2 * h], row[2 * h + 1], mask);
    }
    return row[0];
}

// The colour bytes of K groups of straight pixels adjusted, in place (alpha
// bytes 0).
template <int K>
ADJUST_INLINE void Colours(__m256i* px, cSettings const& s)
{
    cInts<K> n;
    ADJUST_EACH
    {
        __m256i const toned = s.toned ? Tone(px[k], s.tone) : px[k];
        n.r[k] = Channel(toned, 8);
        n.g[k] = Channel(toned, 16);
        n.b[k] = Channel(toned, 24);
    }
    SaturateInts<K>(n, s.add);
    if (s.rotate) {
        cRGB<K> c;
        ADJUST_EACH
        {
            c.r.v[k] = _mm256_cvtepi32_ps(n.r[k]);
            c.g.v[k] = _mm256_cvtepi32_ps(n.g[k]);
            c.b.v[k] = _mm256_cvtepi32_ps(n.b[k]);
            c.max.v[k] = _mm256_cvtepi32_ps(n.max[k]);
            c.min.v[k] = _mm256_cvtepi32_ps(n.min[k]);
        }
        c = Rotate<K>(c, Set<K>(s.turn));
        ADJUST_EACH
        {
            n.r[k] = _mm256_cvttps_epi32(c.r.v[k]);
            n.g[k] = _mm256_cvttps_epi32(c.g.v[k]);
            n.b[k] = _mm256_cvttps_epi32(c.b.v[k]);
        }
    }
    __m256i const byte = _mm256_set1_epi32(0xFF);
    auto bits = [&](__m256i channel, int shift) ADJUST_LAMBDA_INLINE {
        return _mm256_slli_epi32(_mm256_and_si256(channel, byte), shift);
    };
    ADJUST_EACH px[k] = _mm256_or_si256(_mm256_or_si256(bits(n.r[k], 8), bits(n.g[k], 16)), bits(n.b[k], 24));
}

// A group read and waiting for its colours.
struct cGroup {
    __m256i straight; // then the adjusted colour bytes
    __m256i alpha;    // of each lane
    __m256i lanes;    // those of the row (all-ones lanes)
    __m256i slots;    // of the memo, of each lane's colour (kKeepAll)
    int at;
    bool whole;       // every lane of the row
    bool opaque;
    int keep;         // what goes into the memo once adjusted
    int slot;         // of the memo, of the colour of a one-colour group (kKeepOne)
    Pixel key;        // that colour
    int lane;         // its first lane that is not clear
};

enum { kKeepNone, kKeepOne, kKeepAll };

ADJUST_INLINE void Store(Pixel* out, cGroup const& g, __m256i px)
{
    if (g.whole)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + g.at), px);
    else
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + g.at), g.lanes, px);
}

ADJUST_INLINE void Write(Pixel* out, cGroup const& g, __m256i colours)
{
    __m256i const px = g.opaque ? _mm256_or_si256(colours, g.alpha)
                                : Premultiply(_mm256_or_si256(colours, _mm256_set1_epi32(0xFF)), SpreadAlpha(g.alpha));
    Store(out, g, px);
}

// The memo keys of straight colours (colour bytes shifted down).
ADJUST_INLINE __m256i Keys(__m256i straight)
{
    return _mm256_srli_epi32(straight, 8);
}

ADJUST_INLINE Pixel Lane(__m256i v, int lane)
{
    return Pixel(_mm_cvtsi128_si32(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(lane)))));
}

// The colours of a group and what they became, into the memo: that of a
// one-colour group, or every lane's (a clear lane, and one past the row,
// holds black, straight, and what black becomes).
ADJUST_INLINE void Remember(cGroup const& g, __m256i colours, cAdjustMemo& memo)
{
    if (g.keep == kKeepOne) {
        memo.Keep(g.slot, g.key, Lane(colours, g.lane));
        return;
    }
    if (g.keep != kKeepAll)
        return;
    // The entries of lanes 0, 1, 4, 5, then 2, 3, 6, 7.
    alignas(32) int slot[8];
    alignas(32) cAdjustMemo::cEntry entry[8];
    __m256i const keys = _mm256_or_si256(Keys(g.straight), _mm256_set1_epi32(int(memo.stamp)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(slot), g.slots);
    _mm256_store_si256(reinterpret_cast<__m256i*>(entry), _mm256_unpacklo_epi32(keys, colours));
    _mm256_store_si256(reinterpret_cast<__m256i*>(entry + 4), _mm256_unpackhi_epi32(keys, colours));
    static constexpr int kLane[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int i = 0; i < 8; ++i)
        memo.entry[slot[kLane[i]]] = entry[i];
}

// The colours of K waiting groups, written, and kept in the memo.
template <int K>
ADJUST_INLINE void Finish(Pixel* out, cGroup* groups, cSettings const& s, cAdjustMemo& memo)
{
    __m256i px[K];
    ADJUST_EACH px[k] = groups[k].straight;
    Colours<K>(px, s);
    ADJUST_EACH
    {
        Write(out, groups[k], px[k]);
        Remember(groups[k], px[k], memo);
    }
}

// For each set of lanes (a mask of eight bits), those lanes' numbers in
// order, then the others: the order in which a permutation packs them at the
// front of a vector.
struct cPackTable {
    alignas(32) int lanes[256][8];
    constexpr cPackTable() : lanes{}
    {
        for (int mask = 0; mask < 256; ++mask) {
            int n = 0;
            for (int lane = 0; lane < 8; ++lane)
                if (mask >> lane & 1)
                    lanes[mask][n++] = lane;
            for (int lane = 0; lane < 8; ++lane)
                if (!(mask >> lane & 1))
                    lanes[mask][n++] = lane;
        }
    }
};
constexpr cPackTable kPack;

// Lanes of groups whose other lanes' colours came from the memo, waiting to be
// adjusted kWaitingLanes at a time: their straight colours, their alpha bytes
// and their places in the row. Room for one more group past kWaitingLanes.
constexpr int kWaitingLanes = 16;
struct cWaitingLanes {
    alignas(32) Pixel straight[kWaitingLanes + 8] = {};
    alignas(32) Pixel alpha[kWaitingLanes + 8] = {};
    alignas(32) int at[kWaitingLanes + 8] = {};
    int count = 0;

    // The lanes of mask of a group at x, packed after those waiting.
    ADJUST_INLINE void Add(unsigned mask, int x, __m256i straight, __m256i alpha, __m256i lane)
    {
        __m256i const order = _mm256_load_si256(reinterpret_cast<__m256i const*>(kPack.lanes[mask]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(this->straight + count),
                            _mm256_permutevar8x32_epi32(straight, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(this->alpha + count), _mm256_permutevar8x32_epi32(alpha, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + count),
                            _mm256_add_epi32(_mm256_set1_epi32(x), _mm256_permutevar8x32_epi32(lane, order)));
        count += __builtin_popcount(mask);
    }
};

// The first n waiting lanes (n at most kWaitingLanes) adjusted, written to
// their places and kept in the memo; those past them moved to the front.
__attribute__((noinline)) void FinishWaiting(Pixel* out, cWaitingLanes& w, int n, cSettings const& s, cAdjustMemo& memo)
{
    constexpr int K = kWaitingLanes / 8;
    __m256i px[K];
    ADJUST_EACH px[k] = _mm256_load_si256(reinterpret_cast<__m256i const*>(w.straight + 8 * k));
    Colours<K>(px, s);
    alignas(32) Pixel done[kWaitingLanes];
    alignas(32) cAdjustMemo::cEntry entry[kWaitingLanes];
    alignas(32) int slot[kWaitingLanes];
    __m256i const stamp = _mm256_set1_epi32(int(memo.stamp)), hash = _mm256_set1_epi32(int(cAdjustMemo::kHash));
    ADJUST_EACH
    {
        __m256i const alpha = _mm256_load_si256(reinterpret_cast<__m256i const*>(w.alpha + 8 * k));
        _mm256_store_si256(reinterpret_cast<__m256i*>(done + 8 * k),
                           Premultiply(_mm256_or_si256(px[k], _mm256_set1_epi32(0xFF)), SpreadAlpha(alpha)));
        __m256i const keys = Keys(_mm256_load_si256(reinterpret_cast<__m256i const*>(w.straight + 8 * k)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(slot + 8 * k),
                           _mm256_srli_epi32(_mm256_mullo_epi32(keys, hash), 32 - cAdjustMemo::kBits));
        // The entries of lanes 0, 1, 4, 5, then 2, 3, 6, 7.
        __m256i const stamped = _mm256_or_si256(keys, stamp);
        _mm256_store_si256(reinterpret_cast<__m256i*>(entry + 8 * k), _mm256_unpacklo_epi32(stamped, px[k]));
        _mm256_store_si256(reinterpret_cast<__m256i*>(entry + 8 * k + 4), _mm256_unpackhi_epi32(stamped, px[k]));
    }
    static constexpr int kLane[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int i = 0; i < n; ++i)
        out[w.at[i]] = done[i];
    for (int i = 0; i < kWaitingLanes; ++i) {
        int const lane = (i & ~7) | kLane[i & 7];
        if (lane < n)
            memo.entry[slot[lane]] = entry[i];
    }
    int const rest = w.count - n;
    for (int i = 0; i < rest; ++i) {
        w.straight[i] = w.straight[n + i];
        w.alpha[i] = w.alpha[n + i];
        w.at[i] = w.at[n + i];
    }
    w.count = rest;
}

} // namespace

bool nAdjustAvx2::Available()
{
    return nOS::nCPUInfo::HasAVX2();
}

void nAdjustAvx2::AdjustRow(Pixel const* in, Pixel* out, int n, unsigned char const* tone, int addend, float turn,
                            bool rotate, cAdjustMemo& memo)
{
    cSettings s;
    s.toned = tone != nullptr;
    if (tone)
        for (int h = 0; h < 16; ++h)
            s.tone[h] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<__m128i const*>(tone + 16 * h)));
    s.add = addend < -255 ? -255 : addend > 255 ? 255 : addend;
    s.turn = turn;
    s.rotate = rotate;
    __m256i const byte = _mm256_set1_epi32(0xFF), zero = _mm256_setzero_si256();
    __m256i const colourBytes = _mm256_set1_epi32(int(0xFFFFFF00u));
    __m256i const index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Two groups side by side: sixteen vector registers hold no more.
    constexpr int kBatch = 2;
    cGroup waiting[kBatch];
    int held = 0;
    // After kMisses groups of several colours in a row not all in the memo,
    // the next kPass such groups pass it by: where colours are seldom met
    // again, asking and filling it costs more than it saves.
    constexpr int kMisses = 32, kPass = 224;
    int misses = 0, pass = 0;
    // A group with no more lanes than this not in the memo leaves them to be
    // adjusted with those of other groups.
    constexpr int kFewMissed = 4;
    cWaitingLanes lanes;
    for (int x = 0; x < n; x += 8) {
        cGroup& g = waiting[held];
        g.at = x;
        g.whole = n - x >= 8;
        __m256i v;
        if (g.whole) {
            v = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(in + x));
        } else {
            g.lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), index);
            v = _mm256_maskload_epi32(reinterpret_cast<int const*>(in + x), g.lanes);
        }
        g.alpha = _mm256_and_si256(v, byte);
        // Lanes past the row read as clear.
        unsigned const some =
            ~unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(g.alpha, zero)))) & 0xFFu;
        if (some == 0) {
            Store(out, g, zero);
            continue;
        }
        g.opaque = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(g.alpha, byte))) == 0xFF;
        g.straight = g.opaque ? _mm256_and_si256(v, colourBytes) : StraightColours(v);
        // The colours of a group all met before (clear lanes aside) come from the memo.
        __m256i const keys = Keys(g.straight);
        g.lane = __builtin_ctz(some);
        __m256i const first = _mm256_permutevar8x32_epi32(keys, _mm256_set1_epi32(g.lane));
        unsigned const same = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(keys, first))));
        if ((same & some) == some) {
            g.key = Pixel(_mm_cvtsi128_si32(_mm256_castsi256_si128(first)));
            g.slot = cAdjustMemo::Slot(g.key);
            if (memo.Holds(g.slot, g.key)) {
                Write(out, g, _mm256_set1_epi32(int(memo.entry[g.slot].value)));
                continue;
            }
            g.keep = kKeepOne;
        } else if (pass > 0) {
            --pass;
            g.keep = kKeepNone;
        } else {
            g.slots = _mm256_srli_epi32(_mm256_mullo_epi32(keys, _mm256_set1_epi32(int(cAdjustMemo::kHash))),
                                        32 - cAdjustMemo::kBits);
            // The entries of lanes 0 .. 3 and 4 .. 7, each key beside its value.
            auto const* entries = reinterpret_cast<long long const*>(memo.entry);
            __m256i const low = _mm256_i32gather_epi64(entries, _mm256_castsi256_si128(g.slots), 8);
            __m256i const high = _mm256_i32gather_epi64(entries, _mm256_extracti128_si256(g.slots, 1), 8);
            __m256i const keyBits = _mm256_set1_epi64x(0xFFFFFFFFll);
            __m256i const stamped = _mm256_or_si256(keys, _mm256_set1_epi32(int(memo.stamp)));
            unsigned const found =
                unsigned(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(
                    _mm256_and_si256(low, keyBits), _mm256_cvtepu32_epi64(_mm256_castsi256_si128(stamped)))))) |
                unsigned(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(
                    _mm256_and_si256(high, keyBits), _mm256_cvtepu32_epi64(_mm256_extracti128_si256(stamped, 1))))))
                    << 4;
            if ((found & some) == some) {
                misses = 0;
                // The values, lanes 0, 1, 4, 5, 2, 3, 6, 7, put in order.
                __m256 const values = _mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high),
                                                        _MM_SHUFFLE(3, 1, 3, 1));
                Write(out, g, _mm256_permute4x64_epi64(_mm256_castps_si256(values), _MM_SHUFFLE(3, 1, 2, 0)));
                continue;
            }
            if (++misses == kMisses) {
                misses = 0;
                pass = kPass;
            }
            unsigned const missed = ~found & some;
            if (__builtin_popcount(missed) <= kFewMissed) {
                // The lanes found written now, the others once adjusted with those of other groups.
                __m256 const values = _mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high),
                                                        _MM_SHUFFLE(3, 1, 3, 1));
                Write(out, g, _mm256_permute4x64_epi64(_mm256_castps_si256(values), _MM_SHUFFLE(3, 1, 2, 0)));
                lanes.Add(missed, x, g.straight, g.alpha, index);
                if (lanes.count >= kWaitingLanes)
                    FinishWaiting(out, lanes, kWaitingLanes, s, memo);
                continue;
            }
            g.keep = kKeepAll;
        }
        if (++held == kBatch) {
            Finish<kBatch>(out, waiting, s, memo);
            held = 0;
        }
    }
    static_assert(kBatch == 2);
    if (held == 1)
        Finish<1>(out, waiting, s, memo);
    if (lanes.count > 0)
        FinishWaiting(out, lanes, lanes.count, s, memo);
}

} // namespace nFilterStack

#else

namespace nFilterStack {

bool nAdjustAvx2::Available()
{
    return false;
}

void nAdjustAvx2::AdjustRow(Pixel const*, Pixel*, int, unsigned char const*, int, float, bool, cAdjustMemo&) {}

} // namespace nFilterStack

#endif

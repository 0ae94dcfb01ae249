// This file alone is built for AVX-512 (F, BW and VBMI).
#include "core/cpuinfo.h"
#include "filterstack/filters/keying/lumarangepixels.h"

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "filterstack/filters/effects/straightbytes_avx512.h"
#include "filterstack/filters/keying/lumarange.h"

#include <immintrin.h>

#include <cstdint>

namespace nFilterStack::nKeying {

namespace {

// Sixty-four pixels at a time in byte planes: one register per channel, so a
// 256-byte table is read by two byte permutes and a select on the index's top
// bit. Plane byte 16 L + 4 d + k holds pixel 16 d + 4 L + k of the block, the
// order in which the unpacks below take the planes apart and put them back.

// c × 255 / a truncated for 0 <= c <= a, in 16-bit lanes as
// ((c << 8) + mulhi(c << 8, m)) >> s: with T the least shift where 255 × 2^T / a
// reaches 2^16, the factor 2^16 + m is 255 × 2^T / a + 1 (below 2^17) and
// s = T − 8 (1 to 8). Exact for every a and every c up to a, checked whole by
// the tests; (c << 8) plus the product stays below 2^16.
struct cStraightFactors {
    alignas(64) std::uint8_t low[256];
    alignas(64) std::uint8_t high[256];
    alignas(64) std::uint8_t shift[256];
    constexpr cStraightFactors() : low(), high(), shift()
    {
        for (unsigned a = 1; a < 256; ++a) {
            unsigned t = 9;
            while (255u * (1u << t) / a < 65536u)
                ++t;
            unsigned const m = 255u * (1u << t) / a + 1u - 65536u;
            low[a] = std::uint8_t(m & 0xFF);
            high[a] = std::uint8_t(m >> 8);
            shift[a] = std::uint8_t(t - 8);
        }
    }
};
inline constexpr cStraightFactors kStraight;

// A 256-byte table in four registers; Read gives each byte lane's entry.
struct cPlaneTable {
    void Load(std::uint8_t const* bytes)
    {
        for (int j = 0; j < 4; ++j)
            t[j] = _mm512_load_si512(bytes + 64 * j);
    }
    __m512i Read(__m512i k) const { return nStraightBytesAvx512::Lookup(k, t[0], t[1], t[2], t[3]); }
    __m512i t[4];
};

struct cPlanes {
    __m512i a, r, g, b;
};

// Four registers of pixels into planes of alpha, red, green and blue.
inline cPlanes Split(__m512i const (&p)[4])
{
    __m512i const gather =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
    __m512i const q0 = _mm512_shuffle_epi8(p[0], gather), q1 = _mm512_shuffle_epi8(p[1], gather);
    __m512i const q2 = _mm512_shuffle_epi8(p[2], gather), q3 = _mm512_shuffle_epi8(p[3], gather);
    __m512i const lo01 = _mm512_unpacklo_epi32(q0, q1), hi01 = _mm512_unpackhi_epi32(q0, q1);
    __m512i const lo23 = _mm512_unpacklo_epi32(q2, q3), hi23 = _mm512_unpackhi_epi32(q2, q3);
    return {_mm512_unpacklo_epi64(lo01, lo23), _mm512_unpackhi_epi64(lo01, lo23), _mm512_unpacklo_epi64(hi01, hi23),
            _mm512_unpackhi_epi64(hi01, hi23)};
}

// The planes back into four registers of pixels.
inline void Join(cPlanes const& e, __m512i (&p)[4])
{
    __m512i const t0 = _mm512_unpacklo_epi8(e.a, e.r), t1 = _mm512_unpackhi_epi8(e.a, e.r);
    __m512i const t2 = _mm512_unpacklo_epi8(e.g, e.b), t3 = _mm512_unpackhi_epi8(e.g, e.b);
    p[0] = _mm512_unpacklo_epi16(t0, t2);
    p[1] = _mm512_unpackhi_epi16(t0, t2);
    p[2] = _mm512_unpacklo_epi16(t1, t3);
    p[3] = _mm512_unpackhi_epi16(t1, t3);
}

// A plane's bytes in 16-bit lanes, the low and high halves of each 128-bit lane.
struct cWords {
    __m512i lo, hi;
};

inline cWords Widen(__m512i v)
{
    __m512i const zero = _mm512_setzero_si512();
    return {_mm512_unpacklo_epi8(v, zero), _mm512_unpackhi_epi8(v, zero)};
}

inline __m512i Narrow(cWords w)
{
    return _mm512_packus_epi16(w.lo, w.hi);
}

// The straight form of a colour plane held at most its alpha.
struct cStraight {
    cWords m, s;
    inline cWords Of(__m512i c) const
    {
        __m512i const zero = _mm512_setzero_si512();
        __m512i const lo = _mm512_unpacklo_epi8(zero, c), hi = _mm512_unpackhi_epi8(zero, c);
        return {_mm512_srlv_epi16(_mm512_add_epi16(lo, _mm512_mulhi_epu16(lo, m.lo)), s.lo),
                _mm512_srlv_epi16(_mm512_add_epi16(hi, _mm512_mulhi_epu16(hi, m.hi)), s.hi)};
    }
};

// (R × 19584 + G × 38464 + B × 7488) >> 16 as (R + 2G + (L >> 8)) >> 2 with
// L = 50R + 89G + 117B (below 2^16): the weights over 64 are 256 + 50, 512 + 89
// and 117.
inline __m512i Luminosity(__m512i r, __m512i g, __m512i b)
{
    __m512i wr = _mm512_set1_epi16(50), wg = _mm512_set1_epi16(89), wb = _mm512_set1_epi16(117);
    // Weights hidden from the compiler, which would turn the products into
    // longer chains of shifts and adds.
    asm("" : "+v"(wr), "+v"(wg), "+v"(wb));
    __m512i const l = _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(r, wr),
                                                        _mm512_mullo_epi16(g, wg)),
                                       _mm512_mullo_epi16(b, wb));
    __m512i const n = _mm512_add_epi16(_mm512_add_epi16(r, g), _mm512_add_epi16(g, _mm512_srli_epi16(l, 8)));
    return _mm512_srli_epi16(n, 2);
}

inline __m512i Luminosity(cWords r, cWords g, cWords b)
{
    return Narrow({Luminosity(r.lo, g.lo, b.lo), Luminosity(r.hi, g.hi, b.hi)});
}

// Every byte of plane e times its alpha over 255, truncated: v / 255 for v up to
// 65025 as (v × 32897) >> 23.
inline __m512i Premultiplied(__m512i e, cWords alpha)
{
    __m512i const k = _mm512_set1_epi16(-32639); // 32897 as an unsigned 16-bit lane
    cWords const w = Widen(e);
    return Narrow({_mm512_srli_epi16(_mm512_mulhi_epu16(_mm512_mullo_epi16(w.lo, alpha.lo), k), 7),
                   _mm512_srli_epi16(_mm512_mulhi_epu16(_mm512_mullo_epi16(w.hi, alpha.hi), k), 7)});
}

struct cTables {
    cPlaneTable entry[4]; // the samples' alpha, red, green and blue
    cPlaneTable low, high, shift;
};

template <int Channel, bool Replacing>
inline void Block(__m512i (&p)[4], cTables const& tables)
{
    cPlanes v = Split(p);
    __m512i k;
    if constexpr (Channel == cRenderLumaRange::eAlpha) {
        k = v.a;
    } else if constexpr (Replacing) {
        // The stored bytes; alpha 0 reads sample 0.
        if constexpr (Channel == cRenderLumaRange::eLuminosity)
            k = Luminosity(Widen(v.r), Widen(v.g), Widen(v.b));
        else
            k = Channel == cRenderLumaRange::eRed ? v.r : Channel == cRenderLumaRange::eGreen ? v.g : v.b;
        k = _mm512_maskz_mov_epi8(_mm512_test_epi8_mask(v.a, v.a), k);
    } else {
        // Colour bytes above their alpha held at it: their straight 255. Alpha 0
        // leaves black, multiplied by 0.
        __m512i const ml = tables.low.Read(v.a), mh = tables.high.Read(v.a);
        cStraight const st{{_mm512_unpacklo_epi8(ml, mh), _mm512_unpackhi_epi8(ml, mh)},
                           Widen(tables.shift.Read(v.a))};
        if constexpr (Channel == cRenderLumaRange::eLuminosity)
            k = Luminosity(st.Of(_mm512_min_epu8(v.r, v.a)), st.Of(_mm512_min_epu8(v.g, v.a)),
                           st.Of(_mm512_min_epu8(v.b, v.a)));
        else
            k = Narrow(st.Of(_mm512_min_epu8(
                Channel == cRenderLumaRange::eRed ? v.r : Channel == cRenderLumaRange::eGreen ? v.g : v.b, v.a)));
    }
    cPlanes e{tables.entry[0].Read(k), tables.entry[1].Read(k), tables.entry[2].Read(k), tables.entry[3].Read(k)};
    if constexpr (!Replacing) {
        // An opaque pixel takes its sample whole; any other keeps its alpha and
        // the sample's colours times it.
        cWords const alpha = Widen(v.a);
        e.a = _mm512_mask_blend_epi8(_mm512_cmpeq_epi8_mask(v.a, _mm512_set1_epi8(-1)), v.a, e.a);
        e.r = Premultiplied(e.r, alpha);
        e.g = Premultiplied(e.g, alpha);
        e.b = Premultiplied(e.b, alpha);
    }
    Join(e, p);
}

template <int Channel, bool Replacing>
void Loop64(Pixel const* s, Pixel* d, int n, Pixel const* entries)
{
    cTables tables;
    alignas(64) std::uint8_t planes[4][256];
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            planes[c][i] = std::uint8_t(entries[i] >> (8 * c));
    for (int c = 0; c < 4; ++c)
        tables.entry[c].Load(planes[c]);
    tables.low.Load(kStraight.low);
    tables.high.Load(kStraight.high);
    tables.shift.Load(kStraight.shift);
    int i = 0;
    for (; i + 64 <= n; i += 64) {
        __m512i p[4];
        for (int j = 0; j < 4; ++j)
            p[j] = _mm512_loadu_si512(s + i + 16 * j);
        Block<Channel, Replacing>(p, tables);
        for (int j = 0; j < 4; ++j)
            _mm512_storeu_si512(d + i + 16 * j, p[j]);
    }
    // The last pixels alone are read and written.
    if (i < n) {
        __mmask16 lanes[4];
        __m512i p[4];
        for (int j = 0; j < 4; ++j) {
            int const left = n - i - 16 * j;
            lanes[j] = left >= 16 ? __mmask16(0xFFFF) : left <= 0 ? __mmask16(0) : __mmask16((1u << left) - 1);
            p[j] = _mm512_maskz_loadu_epi32(lanes[j], s + i + 16 * j);
        }
        Block<Channel, Replacing>(p, tables);
        for (int j = 0; j < 4; ++j)
            _mm512_mask_storeu_epi32(d + i + 16 * j, lanes[j], p[j]);
    }
}

template <int Channel>
void Loop64(Pixel const* s, Pixel* d, int n, bool replace, Pixel const* table)
{
    if (replace)
        Loop64<Channel, true>(s, d, n, table);
    else
        Loop64<Channel, false>(s, d, n, table);
}

} // namespace

bool LumaRangeAVX512Available()
{
    return nOS::nCPUInfo::HasAVX512VBMI();
}

void LumaRangePixelsAVX512(Pixel const* src, Pixel* dst, int n, int channel, bool replace, Pixel const* table)
{
    switch (channel) {
    case cRenderLumaRange::eLuminosity: return Loop64<cRenderLumaRange::eLuminosity>(src, dst, n, replace, table);
    case cRenderLumaRange::eAlpha: return Loop64<cRenderLumaRange::eAlpha>(src, dst, n, replace, table);
    case cRenderLumaRange::eRed: return Loop64<cRenderLumaRange::eRed>(src, dst, n, replace, table);
    case cRenderLumaRange::eGreen: return Loop64<cRenderLumaRange::eGreen>(src, dst, n, replace, table);
    default: return Loop64<cRenderLumaRange::eBlue>(src, dst, n, replace, table);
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

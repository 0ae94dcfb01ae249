// Pixels as 16-bit lanes, one lane per byte (a pixel is four lanes, alpha first), with GCC
// vector types, so that the row loops work in 16-bit arithmetic on any target. A vector holds
// two pixels; the loops load and store four pixels at a time. Only for rules whose
// intermediate values stay within 0 ... 65535.
#pragma once

#include "core/pixel.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nRowSimd {

typedef std::uint16_t U16 __attribute__((vector_size(16)));
typedef std::int16_t I16 __attribute__((vector_size(16)));
typedef std::uint64_t U64 __attribute__((vector_size(16)));

constexpr int kStep = 4; // pixels per load and store

struct Pair {
    U16 lo, hi;
};

#if defined(__SSE2__)

[[nodiscard]] inline Pair Load(const Pixel* p)
{
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i z = _mm_setzero_si128();
    return {(U16)_mm_unpacklo_epi8(b, z), (U16)_mm_unpackhi_epi8(b, z)};
}

// Stores the low eight bits of every lane.
inline void Store(Pixel* p, U16 lo, U16 hi)
{
    const U16 m = {255, 255, 255, 255, 255, 255, 255, 255};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16((__m128i)(lo & m), (__m128i)(hi & m)));
}

#else

typedef std::uint8_t U8h __attribute__((vector_size(8)));

[[nodiscard]] inline Pair Load(const Pixel* p)
{
    U8h lo, hi;
    std::memcpy(&lo, p, sizeof lo);
    std::memcpy(&hi, p + 2, sizeof hi);
    return {__builtin_convertvector(lo, U16), __builtin_convertvector(hi, U16)};
}

inline void Store(Pixel* p, U16 lo, U16 hi)
{
    const U8h a = __builtin_convertvector(lo, U8h), b = __builtin_convertvector(hi, U8h);
    std::memcpy(p, &a, sizeof a);
    std::memcpy(p + 2, &b, sizeof b);
}

#endif

inline U16 Splat(unsigned x) { return U16{} + std::uint16_t(x); }

// Each pixel's alpha in all four of its lanes.
#if defined(__SSE2__)
inline U16 AlphaOf(U16 v) { return (U16)_mm_shufflehi_epi16(_mm_shufflelo_epi16((__m128i)v, 0), 0); }
#elif defined(__clang__)
inline U16 AlphaOf(U16 v) { return __builtin_shufflevector(v, v, 0, 0, 0, 0, 4, 4, 4, 4); }
#else
inline U16 AlphaOf(U16 v) { return __builtin_shuffle(v, U16{0, 0, 0, 0, 4, 4, 4, 4}); }
#endif

// All ones in the alpha lanes.
inline I16 AlphaLanes() { return I16{-1, 0, 0, 0, -1, 0, 0, 0}; }

// All ones in every lane of the pixels whose four bytes are 0.
inline I16 ZeroPixels(U16 v) { return (I16)((U64)v == 0); }

inline U16 Select(I16 mask, U16 a, U16 b) { return (U16)((mask & (I16)a) | (~mask & (I16)b)); }

inline U16 Min(U16 a, U16 b) { return a < b ? a : b; }

// Rounded and rounded-up quotients by 255, exact for 0 ... 65025.
inline U16 Div255(U16 v)
{
    U16 t = v + 128;
    return (t + (t >> 8)) >> 8;
}

inline U16 Ceil255(U16 v)
{
    U16 u = v + 255;
    return (u + (u >> 8)) >> 8;
}

// div255s(s * e) for s in 0 ... 255 and e in -255 ... 255, the rounding of a negative
// product taken from its magnitude m as -(((m + 127) + ((m + 127) >> 8)) >> 8).
inline I16 MulDiv255s(U16 s, I16 e)
{
    const I16 neg = e < 0;
    const U16 m = s * (U16)Select(neg, (U16)-e, (U16)e);
    const U16 t = m + 127;
    const U16 down = (t + (t >> 8)) >> 8;
    return (I16)Select(neg, (U16)-(I16)down, Div255(m));
}

// (x * op) >> 8 with an arithmetic shift, for x in -255 ... 255 and op in 0 ... 255, within
// 16 bits: op = 2h + r gives (x * h + ((x * r) >> 1)) >> 7.
inline I16 MulShift8s(I16 x, unsigned op)
{
    const std::int16_t h = std::int16_t(op >> 1), r = std::int16_t(op & 1);
    return (I16)((x * h + ((x * r) >> 1)) >> 7);
}

// dst[i] = vec(src, dst) over runs of four pixels, then scalar(src[i], dst[i]) for the rest.
template <class V, class S>
inline void Rows(const Pixel* src, Pixel* dst, int n, V vec, S scalar)
{
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const Pair s = Load(src + i), d = Load(dst + i);
        Store(dst + i, vec(s.lo, d.lo), vec(s.hi, d.hi));
    }
    for (; i < n; ++i)
        dst[i] = scalar(src[i], dst[i]);
}

// out[i] = vec(a, b) over runs of four pixels, then scalar(a[i], b[i]) for the rest.
template <class V, class S>
inline void Rows2(const Pixel* a, const Pixel* b, Pixel* out, int n, V vec, S scalar)
{
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const Pair pa = Load(a + i), pb = Load(b + i);
        Store(out + i, vec(pa.lo, pb.lo), vec(pa.hi, pb.hi));
    }
    for (; i < n; ++i)
        out[i] = scalar(a[i], b[i]);
}

// The same for three inputs.
template <class V, class S>
inline void Rows3(const Pixel* a, const Pixel* b, const Pixel* c, Pixel* out, int n, V vec, S scalar)
{
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const Pair pa = Load(a + i), pb = Load(b + i), pc = Load(c + i);
        Store(out + i, vec(pa.lo, pb.lo, pc.lo), vec(pa.hi, pb.hi, pc.hi));
    }
    for (; i < n; ++i)
        out[i] = scalar(a[i], b[i], c[i]);
}

} // namespace nRowSimd

#include "raster/gausschain.h"

#include <atomic>

#include "raster/gaussquads.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELMORA_GAUSSCHAIN_X86 1
#endif

namespace nGaussChain {

namespace {

std::atomic<bool> sUsed{true};

} // namespace

void SetUsed(bool used)
{
    sUsed.store(used, std::memory_order_relaxed);
}

bool Takes(int taps)
{
    return sUsed.load(std::memory_order_relaxed) && nGaussQuads::Form() == nGaussQuads::k512 && taps >= 1 &&
           nGaussQuads::QuadCount(taps) <= kMostQuads;
}

#ifdef VELMORA_GAUSSCHAIN_X86

#define GAUSSCHAIN_TARGET __attribute__((target("avx512f,avx512bw,avx512vnni,avx512vbmi")))

namespace {

constexpr __mmask16 kAll = 0xffff;

// acc + the dot products of the unsigned weight bytes of w with the signed bytes of d, lane
// by lane; written out so that the sums stay in their registers.
GAUSSCHAIN_TARGET inline __m512i Dot(__m512i acc, __m512i w, __m512i d)
{
    asm("vpdpbusd %2, %1, %0" : "+v"(acc) : "v"(w), "v"(d));
    return acc;
}

// The chain's registers: the sums of the N outputs in progress (output j in acc[j mod N]),
// the weights of the N quads, the centre's last 1 of 256, and what the sums start from.
template <int N>
struct cRegs {
    __m512i acc[N];
    __m512i w[N];
    __m512i one;
    __m512i base;
    __m512 inv;
    // Vector s of the line's quads comes from the 64 bytes at line + 16 s: lane i from
    // bytes i + 4t, less 128.
    const std::uint8_t* line;
    __m512i index;
    __m512i bias;
};

// The first `lanes` bytes of trunc(float(v) * inv), lanes at most 16. The sums are not
// negative: the unsigned saturation to bytes keeps them.
GAUSSCHAIN_TARGET inline void Put(std::uint8_t* out, int lanes, __m512i v, __m512 inv)
{
    const __m512i s = _mm512_maskz_cvttps_epi32(kAll, _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(kAll, v), inv));
    if (lanes >= 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_maskz_cvtusepi32_epi8(kAll, s));
    else
        _mm512_mask_cvtusepi32_storeu_epi8(out, __mmask16((1u << lanes) - 1), s);
}

// Steps s + K .. of a block of N steps (s a multiple of N) while below last: step s + K
// adds its quads into outputs s + K - m (as their quad m) and completes output
// s + K - (N - 1), whose sums then start output s + K + 1. Outputs from 0 to `outputs`
// are written, 16 bytes apart, the last one `lastLanes` bytes. False once last is reached.
template <int N, int K>
GAUSSCHAIN_TARGET inline bool Block(cRegs<N>& r, std::uint8_t* out, int lastLanes, int s, int last, int outputs)
{
    if constexpr (K == N) {
        return true;
    } else {
        if (s + K >= last)
            return false;
        const __m512i d = _mm512_xor_si512(
            _mm512_maskz_permutexvar_epi8(~__mmask64(0), r.index, _mm512_loadu_si512(r.line + 16 * (s + K))), r.bias);
#pragma GCC unroll 16
        for (int m = 0; m < N; ++m)
            r.acc[(K - m + N) % N] = Dot(r.acc[(K - m + N) % N], r.w[m], d);
        // The centre tap is in quad (N - 1) / 2 of both kernels of N quads.
        constexpr int kCentre = (K - (N - 1) / 2 + N) % N;
        r.acc[kCentre] = Dot(r.acc[kCentre], r.one, d);
        constexpr int kDone = (K + 1) % N;
        const int j = s + K - (N - 1);
        if (j >= 0 && j < outputs)
            Put(out + 16 * j, j + 1 < outputs ? 16 : lastLanes, r.acc[kDone], r.inv);
        r.acc[kDone] = r.base;
        return Block<N, K + 1>(r, out, lastLanes, s, last, outputs);
    }
}

template <int N>
GAUSSCHAIN_TARGET void LineN(std::uint8_t* out, const std::uint8_t* line, int count, const std::uint32_t* quads,
                             int taps, std::int64_t sum, float inv)
{
    cRegs<N> r;
#pragma GCC unroll 16
    for (int m = 0; m < N; ++m)
        r.w[m] = _mm512_set1_epi32(std::int32_t(quads[m]));
    r.one = _mm512_set1_epi32(std::int32_t(1u << (8 * ((taps - 1) % 4))));
    r.base = _mm512_set1_epi32(std::int32_t(128 * sum));
    r.inv = _mm512_set1_ps(inv);
#pragma GCC unroll 16
    for (int m = 0; m < N; ++m)
        r.acc[m] = r.base;
    alignas(64) std::uint8_t order[64];
    for (int i = 0; i < 16; ++i)
        for (int t = 0; t < 4; ++t)
            order[4 * i + t] = std::uint8_t(i + 4 * t);
    r.line = line - 4 * (taps - 1);
    r.index = _mm512_load_si512(order);
    r.bias = _mm512_set1_epi8(char(0x80));
    const int outputs = (count + 15) / 16;
    const int last = outputs + N - 1;
    for (int s = 0; s < last; s += N)
        if (!Block<N, 0>(r, out, count - 16 * (outputs - 1), s, last, outputs))
            break;
}

} // namespace

void Line(std::uint8_t* out, const std::uint8_t* line, int count, const std::uint32_t* quads, int taps,
          std::int64_t sum, float inv)
{
    // LineN for each count of quads, from 1.
    static constexpr decltype(&LineN<1>) kLines[kMostQuads] = {
        LineN<1>, LineN<2>, LineN<3>, LineN<4>,  LineN<5>,  LineN<6>,
        LineN<7>, LineN<8>, LineN<9>, LineN<10>, LineN<11>, LineN<12>,
    };
    const int n = nGaussQuads::QuadCount(taps);
    if (count >= 1 && n >= 1 && n <= kMostQuads)
        kLines[n - 1](out, line, count, quads, taps, sum, inv);
}

#else

// Elsewhere the blur takes its other forms; this is never called.
void Line(std::uint8_t*, const std::uint8_t*, int, const std::uint32_t*, int, std::int64_t, float) {}

#endif

} // namespace nGaussChain

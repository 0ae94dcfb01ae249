#include "raster/gaussquads.h"

#include "raster/gaussquads256.h"

#include "core/cpuinfo.h"
#include "core/widevectors.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__)
#include <immintrin.h>
#define VELMORA_GAUSSQUADS_X86 1
#endif

namespace nGaussQuads {

namespace {

std::atomic<bool> sUsed{true};
std::atomic<int> sColumnTaps{kColumnTaps};

} // namespace

void SetUsed(bool used)
{
    sUsed.store(used, std::memory_order_relaxed);
}

int ColumnTaps()
{
    return sColumnTaps.load(std::memory_order_relaxed);
}

void SetColumnTaps(int taps)
{
    sColumnTaps.store(taps, std::memory_order_relaxed);
}

int QuadCount(int taps)
{
    return taps > 0 ? (2 * taps - 1 + 3) / 4 : 0;
}

void PackQuads(const unsigned short* weights, int taps, std::uint32_t* quads)
{
    const int r = taps - 1;
    const int n = QuadCount(taps);
    for (int m = 0; m < n; ++m) {
        std::uint32_t quad = 0;
        for (int t = 0; t < 4; ++t) {
            const int i = 4 * m + t - r;
            const int k = i < 0 ? -i : i;
            const std::uint32_t w = k > r ? 0 : k == 0 ? 255 : weights[k];
            quad |= w << (8 * t);
        }
        quads[m] = quad;
    }
}

#ifdef VELMORA_GAUSSQUADS_X86

#define GAUSSQUADS_TARGET __attribute__((target("avx512f,avx512bw,avx512vnni,avx512vbmi")))

namespace {

bool Has()
{
    return nOS::nCPUInfo::HasAVX512VBMI() && __builtin_cpu_supports("avx512vnni");
}

GAUSSQUADS_TARGET inline __m512i Load(const void* p)
{
    return _mm512_loadu_si512(p);
}

// acc + the dot products of the four unsigned weight bytes of w with the four signed
// bytes of d, lane by lane. Written out because the compiler otherwise copies the sums
// between registers around every such instruction in a loop.
GAUSSQUADS_TARGET inline __m512i Dot(__m512i acc, __m512i w, __m512i d)
{
    asm("vpdpbusd %2, %1, %0" : "+v"(acc) : "v"(w), "v"(d));
    return acc;
}

// The zero-masked forms with every lane on: the plain ones start from undefined vectors.
constexpr __mmask16 kAll = 0xffff;

// trunc(float(v) * inv) in each lane.
GAUSSQUADS_TARGET inline __m512i Scale(__m512i v, __m512 inv)
{
    return _mm512_maskz_cvttps_epi32(kAll, _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(kAll, v), inv));
}

// What a convolution needs of its kernel, in vectors.
struct cKernel {
    int nquads;
    std::ptrdiff_t step; // elements from one quad's samples to the next's
    std::ptrdiff_t centre; // elements from the first quad to the centre tap's
    __m512i one;         // weight 1 on the centre tap's byte: the rest of its 256
    __m512i base;        // 128 times the kernel's sum
    __m512 inv;

    GAUSSQUADS_TARGET cKernel(int taps, std::ptrdiff_t stride, std::int64_t sum, float scale)
        : nquads(QuadCount(taps)), step(4 * stride), centre((taps - 1) / 4 * 4 * stride),
          one(_mm512_set1_epi32(std::int32_t(1u << (8 * ((taps - 1) % 4))))),
          base(_mm512_set1_epi32(std::int32_t(128 * sum))), inv(_mm512_set1_ps(scale))
    {
    }

    // base + the centre sample of each lane of the quads at p, less 128.
    GAUSSQUADS_TARGET __m512i Start(const std::uint32_t* p) const { return Dot(base, one, Load(p + centre)); }
};

// The n (below 64) first bytes of v, or all 64.
GAUSSQUADS_TARGET inline void Put(std::uint8_t* out, int n, __m512i v)
{
    if (n >= 64)
        _mm512_storeu_si512(out, v);
    else
        _mm512_mask_storeu_epi8(out, (__mmask64(1) << n) - 1, v);
}

// The first n lanes of 16 (none for n of 0 or less).
inline __mmask16 Lanes(int n)
{
    return n <= 0 ? __mmask16(0) : n >= 16 ? kAll : __mmask16((1u << n) - 1);
}

} // namespace

static bool Has512()
{
    static const bool has = Has();
    return has;
}

static GAUSSQUADS_TARGET void LineQuadsWide(std::uint32_t* q, const std::uint8_t* line, int count)
{
    // Byte t of lane i from byte i + 4t.
    alignas(64) std::uint8_t order[64];
    for (int i = 0; i < 16; ++i)
        for (int t = 0; t < 4; ++t)
            order[4 * i + t] = std::uint8_t(i + 4 * t);
    const __m512i index = _mm512_load_si512(order);
    const __m512i bias = _mm512_set1_epi8(char(0x80));
    for (int e = 0; e < count; e += 16)
        _mm512_storeu_si512(q + e, _mm512_xor_si512(_mm512_maskz_permutexvar_epi8(~__mmask64(0), index, Load(line + e)), bias));
}

static GAUSSQUADS_TARGET void RowQuadsWide(std::uint32_t* q, const std::uint8_t* a, const std::uint8_t* b,
                                const std::uint8_t* c, const std::uint8_t* d, int count)
{
    const __m512i bias = _mm512_set1_epi8(char(0x80));
    for (int e = 0; e < count; e += 64) {
        const __m512i va = _mm512_xor_si512(Load(a + e), bias), vb = _mm512_xor_si512(Load(b + e), bias);
        const __m512i vc = _mm512_xor_si512(Load(c + e), bias), vd = _mm512_xor_si512(Load(d + e), bias);
        const __m512i abLo = _mm512_unpacklo_epi8(va, vb), abHi = _mm512_unpackhi_epi8(va, vb);
        const __m512i cdLo = _mm512_unpacklo_epi8(vc, vd), cdHi = _mm512_unpackhi_epi8(vc, vd);
        std::uint32_t* o = q + e;
        _mm512_storeu_si512(o, _mm512_unpacklo_epi16(abLo, cdLo));
        _mm512_storeu_si512(o + 16, _mm512_unpackhi_epi16(abLo, cdLo));
        _mm512_storeu_si512(o + 32, _mm512_unpacklo_epi16(abHi, cdHi));
        _mm512_storeu_si512(o + 48, _mm512_unpackhi_epi16(abHi, cdHi));
    }
}

namespace {

// The sums of G outputs of V vectors each, output i reading its quads from p + i step.
// Output i + 1's quad m is output i's quad m + 1: each vector of quads is loaded once
// and summed into every output that reads it.
template <int G, int V>
GAUSSQUADS_TARGET inline void Sums(__m512i (&acc)[G][V], const std::uint32_t* p, const cKernel& k,
                                   const std::uint32_t* quads)
{
    #pragma GCC unroll 4
    for (int i = 0; i < G; ++i)
        #pragma GCC unroll 4
        for (int v = 0; v < V; ++v)
            acc[i][v] = k.Start(p + i * k.step + 16 * v);
    const int n = k.nquads;
    // Quads t of output 0 are quads t - i of output i: all of them are read while
    // G - 1 <= t < n, some before and after.
    auto add = [&](int t, bool all) GAUSSQUADS_TARGET {
        __m512i d[V];
#pragma GCC unroll 4
        for (int v = 0; v < V; ++v)
            d[v] = Load(p + t * k.step + 16 * v);
#pragma GCC unroll 4
        for (int i = 0; i < G; ++i) {
            const int m = t - i;
            if (!all && (m < 0 || m >= n))
                continue;
            const __m512i w = _mm512_set1_epi32(std::int32_t(quads[m]));
#pragma GCC unroll 4
            for (int v = 0; v < V; ++v)
                acc[i][v] = Dot(acc[i][v], w, d[v]);
        }
    };
    if (n >= G - 1) {
        // The quads read before and after the steady run, known when compiled: output i
        // reads from step i on and to step n - 1 + i.
        auto edge = [&](int t, int from, int to) GAUSSQUADS_TARGET {
            __m512i d[V];
#pragma GCC unroll 4
            for (int v = 0; v < V; ++v)
                d[v] = Load(p + t * k.step + 16 * v);
#pragma GCC unroll 4
            for (int i = from; i < to; ++i) {
                const __m512i w = _mm512_set1_epi32(std::int32_t(quads[t - i]));
#pragma GCC unroll 4
                for (int v = 0; v < V; ++v)
                    acc[i][v] = Dot(acc[i][v], w, d[v]);
            }
        };
#pragma GCC unroll 4
        for (int t = 0; t < G - 1; ++t)
            edge(t, 0, t + 1);
        for (int t = G - 1; t < n; ++t)
            add(t, true);
#pragma GCC unroll 4
        for (int j = 0; j < G - 1; ++j)
            edge(n + j, j + 1, G);
        return;
    }
    int t = 0;
    for (; t < G - 1 && t < n + G - 1; ++t)
        add(t, false);
    for (; t < n; ++t)
        add(t, true);
    for (; t < n + G - 1; ++t)
        add(t, false);
}

// Rows of 64 elements (four vectors) of G outputs, row i at out + i outStep; the packs,
// working within 128-bit lanes as the unpacks of RowQuads did, put the bytes back in
// order.
template <int G>
GAUSSQUADS_TARGET inline void RowBlock(std::uint8_t* out, std::ptrdiff_t outStep, const std::uint32_t* p, int n,
                                       const cKernel& k, const std::uint32_t* quads)
{
    __m512i acc[G][4];
    Sums<G, 4>(acc, p, k, quads);
    #pragma GCC unroll 4
    for (int i = 0; i < G; ++i) {
        const __m512i lo = _mm512_packus_epi32(Scale(acc[i][0], k.inv), Scale(acc[i][1], k.inv));
        const __m512i hi = _mm512_packus_epi32(Scale(acc[i][2], k.inv), Scale(acc[i][3], k.inv));
        Put(out + i * outStep, n, _mm512_packus_epi16(lo, hi));
    }
}

} // namespace

namespace {

// The sums of V vectors of outputs from p, each a chain of its own: enough chains that
// the dot products of one do not wait on those of another.
template <int V>
GAUSSQUADS_TARGET inline void LineSums(__m512i (&acc)[V], const std::uint32_t* p, const cKernel& k,
                                       const std::uint32_t* quads)
{
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v)
        acc[v] = k.Start(p + 16 * v);
    for (int m = 0; m < k.nquads; ++m) {
        const __m512i w = _mm512_set1_epi32(std::int32_t(quads[m]));
        const std::uint32_t* q = p + m * k.step;
#pragma GCC unroll 8
        for (int v = 0; v < V; ++v)
            acc[v] = Dot(acc[v], w, Load(q + 16 * v));
    }
}

// Bytes of V vectors of sums, n (any) of them at most. The sums are not negative: the
// unsigned saturation to bytes keeps them.
template <int V>
GAUSSQUADS_TARGET inline void LineBytes(std::uint8_t* out, int n, const __m512i (&acc)[V], const cKernel& k)
{
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v) {
        const __m512i s = Scale(acc[v], k.inv);
        if (n - 16 * v >= 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * v), _mm512_maskz_cvtusepi32_epi8(kAll, s));
        else
            _mm512_mask_cvtusepi32_storeu_epi8(out + 16 * v, Lanes(n - 16 * v), s);
    }
}

} // namespace

// 128 elements a block as eight vectors, the last 64 or fewer as four. The quads of a
// line are in the first-level cache: there is nothing to gain by sharing their loads
// as the rows do.
static GAUSSQUADS_TARGET void ConvolveLineWide(std::uint8_t* out, const std::uint32_t* first, int count,
                                    std::ptrdiff_t stride, const std::uint32_t* quads, int taps, std::int64_t sum,
                                    float inv)
{
    const cKernel k(taps, stride, sum, inv);
    int e = 0;
    for (; count - e > 64; e += 128) {
        __m512i acc[8];
        LineSums<8>(acc, first + e, k, quads);
        LineBytes<8>(out + e, count - e, acc, k);
    }
    if (e < count) {
        __m512i acc[4];
        LineSums<4>(acc, first + e, k, quads);
        LineBytes<4>(out + e, count - e, acc, k);
    }
}

// Rows four apart share their quads' loads: rows are taken in sixteens, as four
// groups of four.
static GAUSSQUADS_TARGET void ConvolveRowsWide(std::uint8_t* out, std::ptrdiff_t outStride, const std::uint32_t* first,
                                    int count, int rows, std::ptrdiff_t stride, const std::uint32_t* quads, int taps,
                                    std::int64_t sum, float inv)
{
    const cKernel k(taps, stride, sum, inv);
    for (int y0 = 0; y0 < rows; y0 += 16)
        for (int y = y0; y < y0 + 4 && y < rows; ++y) {
            const int group = std::min(4, (rows - y + 3) / 4);
            std::uint8_t* o = out + y * outStride;
            const std::uint32_t* p = first + y * stride;
            for (int e = 0; e < count; e += 64) {
                if (group == 4)
                    RowBlock<4>(o + e, 4 * outStride, p + e, count - e, k, quads);
                else if (group == 3)
                    RowBlock<3>(o + e, 4 * outStride, p + e, count - e, k, quads);
                else if (group == 2)
                    RowBlock<2>(o + e, 4 * outStride, p + e, count - e, k, quads);
                else
                    RowBlock<1>(o + e, 4 * outStride, p + e, count - e, k, quads);
            }
        }
}

#else

// Elsewhere the blur takes its other forms; these are never called.
static bool Has512()
{
    return false;
}

static void LineQuadsWide(std::uint32_t*, const std::uint8_t*, int) {}

static void RowQuadsWide(std::uint32_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
              int)
{
}

static void ConvolveLineWide(std::uint8_t*, const std::uint32_t*, int, std::ptrdiff_t, const std::uint32_t*, int, std::int64_t,
                  float)
{
}

static void ConvolveRowsWide(std::uint8_t*, std::ptrdiff_t, const std::uint32_t*, int, int, std::ptrdiff_t, const std::uint32_t*,
                  int, std::int64_t, float)
{
}

#endif

bool Runs(eForm form)
{
    static const bool has256 = nGaussQuads256::Has();
    return form == k512 ? Has512() : form == k256 && has256;
}

eForm Form()
{
    if (!sUsed.load(std::memory_order_relaxed))
        return kNone;
    if (Runs(k512) && nWideVectors::Enabled())
        return k512;
    return Runs(k256) ? k256 : kNone;
}

bool Available()
{
    return Form() != kNone;
}

void LineQuads(eForm form, std::uint32_t* q, const std::uint8_t* line, int count)
{
    if (form == k512)
        LineQuadsWide(q, line, count);
    else
        nGaussQuads256::LineQuads(q, line, count);
}

void RowQuads(eForm form, std::uint32_t* q, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
              const std::uint8_t* d, int count)
{
    if (form == k512)
        RowQuadsWide(q, a, b, c, d, count);
    else
        nGaussQuads256::RowQuads(q, a, b, c, d, count);
}

void ConvolveLine(eForm form, std::uint8_t* out, const std::uint32_t* first, int count, std::ptrdiff_t stride,
                  const std::uint32_t* quads, int taps, std::int64_t sum, float inv)
{
    if (form == k512)
        ConvolveLineWide(out, first, count, stride, quads, taps, sum, inv);
    else
        nGaussQuads256::ConvolveLine(out, first, count, stride, quads, taps, sum, inv);
}

void ConvolveRows(eForm form, std::uint8_t* out, std::ptrdiff_t outStride, const std::uint32_t* first, int count,
                  int rows, std::ptrdiff_t stride, const std::uint32_t* quads, int taps, std::int64_t sum, float inv)
{
    if (form == k512)
        ConvolveRowsWide(out, outStride, first, count, rows, stride, quads, taps, sum, inv);
    else
        nGaussQuads256::ConvolveRows(out, outStride, first, count, rows, stride, quads, taps, sum, inv);
}

} // namespace nGaussQuads

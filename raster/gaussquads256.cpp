#include "raster/gaussquads256.h"

#include "core/cpuinfo.h"
#include "raster/gaussquads.h"

#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>

#include "raster/bytes256.h"
#define VELMORA_GAUSSQUADS256_X86 1
#endif

namespace nGaussQuads256 {

#ifdef VELMORA_GAUSSQUADS256_X86

#define GAUSSQUADS256_TARGET __attribute__((target("avx2")))

// AVX-VNNI: leaf 7, sub-leaf 1, bit 4 of EAX (the system keeps the 256-bit registers
// where it runs AVX2).
bool Has()
{
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        return nOS::nCPUInfo::HasAVX2() && __get_cpuid_count(7, 1, &a, &b, &c, &d) && (a >> 4 & 1u) != 0;
    }();
    return has;
}

namespace {

using nBytes256::Load;

// acc + the dot products of the four unsigned weight bytes of w with the four signed
// bytes of d, lane by lane: one instruction of AVX-VNNI (its VEX form, written out as
// the compiler is not asked for it here; only called where the processor has it).
GAUSSQUADS256_TARGET inline __m256i Dot(__m256i acc, __m256i w, __m256i d)
{
    asm("%{vex%} vpdpbusd %2, %1, %0" : "+x"(acc) : "x"(w), "x"(d));
    return acc;
}

// trunc(float(v) * inv) in each lane.
GAUSSQUADS256_TARGET inline __m256i Scale(__m256i v, __m256 inv)
{
    return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(v), inv));
}

// What a convolution needs of its kernel, in vectors (as the 512-bit form's).
struct cKernel {
    int nquads;
    std::ptrdiff_t step;   // elements from one quad's samples to the next's
    std::ptrdiff_t centre; // elements from the first quad to the centre tap's
    __m256i one;           // weight 1 on the centre tap's byte: the rest of its 256
    __m256i base;          // 128 times the kernel's sum
    __m256 inv;

    GAUSSQUADS256_TARGET cKernel(int taps, std::ptrdiff_t stride, std::int64_t sum, float scale)
        : nquads(nGaussQuads::QuadCount(taps)), step(4 * stride), centre((taps - 1) / 4 * 4 * stride),
          one(_mm256_set1_epi32(std::int32_t(1u << (8 * ((taps - 1) % 4))))),
          base(_mm256_set1_epi32(std::int32_t(128 * sum))), inv(_mm256_set1_ps(scale))
    {
    }

    // base + the centre sample of each lane of the quads at p, less 128.
    GAUSSQUADS256_TARGET __m256i Start(const std::uint32_t* p) const { return Dot(base, one, Load(p + centre)); }
};

// The sums of V vectors of outputs from p, each a chain of its own: enough chains that
// the dot products of one do not wait on those of another.
template <int V>
GAUSSQUADS256_TARGET inline void Sums(__m256i (&acc)[V], const std::uint32_t* p, const cKernel& k,
                                      const std::uint32_t* quads)
{
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v)
        acc[v] = k.Start(p + 8 * v);
    for (int m = 0; m < k.nquads; ++m) {
        const __m256i w = _mm256_set1_epi32(std::int32_t(quads[m]));
        const std::uint32_t* q = p + m * k.step;
#pragma GCC unroll 8
        for (int v = 0; v < V; ++v)
            acc[v] = Dot(acc[v], w, Load(q + 8 * v));
    }
}

using nBytes256::Put;

// The bytes of four vectors of sums, packed within 128-bit lanes. The sums are not
// negative: the unsigned saturations keep them.
GAUSSQUADS256_TARGET inline __m256i Packed(const __m256i* acc, __m256 inv)
{
    const __m256i lo = _mm256_packus_epi32(Scale(acc[0], inv), Scale(acc[1], inv));
    const __m256i hi = _mm256_packus_epi32(Scale(acc[2], inv), Scale(acc[3], inv));
    return _mm256_packus_epi16(lo, hi);
}

} // namespace

GAUSSQUADS256_TARGET void LineQuads(std::uint32_t* q, const std::uint8_t* line, int count)
{
    // Lane i of each half takes bytes i, i + 4, i + 8, i + 12 of its sixteen: the high
    // half's sixteen start four bytes on, at lane 4's byte.
    const __m256i order = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5, 9,
                                           13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m256i bias = _mm256_set1_epi8(char(0x80));
    for (int e = 0; e < count; e += 8) {
        const __m256i v = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(line + e + 4),
                                              reinterpret_cast<const __m128i*>(line + e));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + e), _mm256_xor_si256(_mm256_shuffle_epi8(v, order), bias));
    }
}

GAUSSQUADS256_TARGET void RowQuads(std::uint32_t* q, const std::uint8_t* a, const std::uint8_t* b,
                                   const std::uint8_t* c, const std::uint8_t* d, int count)
{
    const __m256i bias = _mm256_set1_epi8(char(0x80));
    for (int e = 0; e < count; e += 32) {
        const __m256i va = _mm256_xor_si256(Load(a + e), bias), vb = _mm256_xor_si256(Load(b + e), bias);
        const __m256i vc = _mm256_xor_si256(Load(c + e), bias), vd = _mm256_xor_si256(Load(d + e), bias);
        const __m256i abLo = _mm256_unpacklo_epi8(va, vb), abHi = _mm256_unpackhi_epi8(va, vb);
        const __m256i cdLo = _mm256_unpacklo_epi8(vc, vd), cdHi = _mm256_unpackhi_epi8(vc, vd);
        __m256i* o = reinterpret_cast<__m256i*>(q + e);
        _mm256_storeu_si256(o, _mm256_unpacklo_epi16(abLo, cdLo));
        _mm256_storeu_si256(o + 1, _mm256_unpackhi_epi16(abLo, cdLo));
        _mm256_storeu_si256(o + 2, _mm256_unpacklo_epi16(abHi, cdHi));
        _mm256_storeu_si256(o + 3, _mm256_unpackhi_epi16(abHi, cdHi));
    }
}

// 32 elements at a time; the packs leave the four vectors' bytes in lane order, which
// the permutation puts back in line order.
GAUSSQUADS256_TARGET void ConvolveLine(std::uint8_t* out, const std::uint32_t* first, int count,
                                       std::ptrdiff_t stride, const std::uint32_t* quads, int taps, std::int64_t sum,
                                       float inv)
{
    const cKernel k(taps, stride, sum, inv);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int e = 0; e < count; e += 32) {
        __m256i acc[4];
        Sums<4>(acc, first + e, k, quads);
        Put(out + e, count - e, _mm256_permutevar8x32_epi32(Packed(acc, k.inv), order));
    }
}

// The packs work within 128-bit lanes as RowQuads' unpacks did: the bytes come out in
// order.
GAUSSQUADS256_TARGET void ConvolveRows(std::uint8_t* out, std::ptrdiff_t outStride, const std::uint32_t* first,
                                       int count, int rows, std::ptrdiff_t stride, const std::uint32_t* quads,
                                       int taps, std::int64_t sum, float inv)
{
    const cKernel k(taps, stride, sum, inv);
    for (int y = 0; y < rows; ++y)
        for (int e = 0; e < count; e += 32) {
            __m256i acc[4];
            Sums<4>(acc, first + y * stride + e, k, quads);
            Put(out + y * outStride + e, count - e, Packed(acc, k.inv));
        }
}

#else

// Elsewhere the blur takes its other forms; these are never called.
bool Has()
{
    return false;
}

void LineQuads(std::uint32_t*, const std::uint8_t*, int) {}

void RowQuads(std::uint32_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
              int)
{
}

void ConvolveLine(std::uint8_t*, const std::uint32_t*, int, std::ptrdiff_t, const std::uint32_t*, int, std::int64_t,
                  float)
{
}

void ConvolveRows(std::uint8_t*, std::ptrdiff_t, const std::uint32_t*, int, int, std::ptrdiff_t, const std::uint32_t*,
                  int, std::int64_t, float)
{
}

#endif

} // namespace nGaussQuads256

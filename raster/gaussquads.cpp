#include "raster/gaussquads.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELMORA_GAUSSQUADS_X86 1
#endif

namespace nGaussQuads {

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
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vnni") && __builtin_cpu_supports("avx512vbmi");
}

GAUSSQUADS_TARGET inline __m512i Load(const void* p)
{
    return _mm512_loadu_si512(p);
}

// acc + the dot products of the four unsigned weight bytes of w with the four signed
// bytes at p, lane by lane. Written out because the compiler otherwise copies the
// sums between registers around every such instruction in a loop.
GAUSSQUADS_TARGET inline __m512i Dot(__m512i acc, __m512i w, const std::uint32_t* p)
{
    asm("vpdpbusd %2, %1, %0" : "+v"(acc) : "v"(w), "m"(*reinterpret_cast<const __m512i*>(p)));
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
    __m512i shift;       // moves the centre tap's byte to the top of its lane
    __m512i base;        // 128 times the kernel's sum
    __m512 inv;

    GAUSSQUADS_TARGET cKernel(int taps, std::ptrdiff_t stride, std::int64_t sum, float scale)
        : nquads(QuadCount(taps)), step(4 * stride), centre((taps - 1) / 4 * 4 * stride),
          shift(_mm512_set1_epi32(24 - 8 * ((taps - 1) % 4))), base(_mm512_set1_epi32(std::int32_t(128 * sum))),
          inv(_mm512_set1_ps(scale))
    {
    }

    // The centre sample of each lane of its quads, less 128.
    GAUSSQUADS_TARGET __m512i Centre(const std::uint32_t* p) const
    {
        return _mm512_maskz_srai_epi32(kAll, _mm512_maskz_sllv_epi32(kAll, Load(p + centre), shift), 24);
    }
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

bool Available()
{
    static const bool has = Has();
    return has;
}

GAUSSQUADS_TARGET void LineQuads(std::uint32_t* q, const std::uint8_t* line, int count)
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

GAUSSQUADS_TARGET void RowQuads(std::uint32_t* q, const std::uint8_t* a, const std::uint8_t* b,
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

// 32 elements a block as two vectors, each summed by even and odd quads apart so that
// the additions do not wait on one another.
GAUSSQUADS_TARGET void ConvolveLine(std::uint8_t* out, const std::uint32_t* first, int count,
                                    std::ptrdiff_t stride, const std::uint32_t* quads, int taps, std::int64_t sum,
                                    float inv)
{
    const cKernel k(taps, stride, sum, inv);
    for (int e = 0; e < count; e += 32) {
        const std::uint32_t* p = first + e;
        __m512i a0 = _mm512_add_epi32(k.base, k.Centre(p));
        __m512i a1 = _mm512_add_epi32(k.base, k.Centre(p + 16));
        __m512i b0 = _mm512_setzero_si512();
        __m512i b1 = _mm512_setzero_si512();
        int m = 0;
        for (; m + 1 < k.nquads; m += 2) {
            const __m512i w = _mm512_set1_epi32(std::int32_t(quads[m]));
            const __m512i v = _mm512_set1_epi32(std::int32_t(quads[m + 1]));
            a0 = Dot(a0, w, p);
            a1 = Dot(a1, w, p + 16);
            b0 = Dot(b0, v, p + k.step);
            b1 = Dot(b1, v, p + k.step + 16);
            p += 2 * k.step;
        }
        if (m < k.nquads) {
            const __m512i w = _mm512_set1_epi32(std::int32_t(quads[m]));
            a0 = Dot(a0, w, p);
            a1 = Dot(a1, w, p + 16);
        }
        // The sums are not negative: the unsigned saturation to bytes keeps them.
        const __m512i s0 = Scale(_mm512_add_epi32(a0, b0), k.inv);
        const __m512i s1 = Scale(_mm512_add_epi32(a1, b1), k.inv);
        const int n = count - e;
        if (n >= 32) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + e),
                                _mm256_set_m128i(_mm512_maskz_cvtusepi32_epi8(kAll, s1),
                                                 _mm512_maskz_cvtusepi32_epi8(kAll, s0)));
        } else {
            _mm512_mask_cvtusepi32_storeu_epi8(out + e, Lanes(n), s0);
            _mm512_mask_cvtusepi32_storeu_epi8(out + e + 16, Lanes(n - 16), s1);
        }
    }
}

// 64 elements a block as four vectors; the packs, working within 128-bit lanes as the
// unpacks of RowQuads did, put the bytes back in order.
GAUSSQUADS_TARGET void ConvolveRows(std::uint8_t* out, std::ptrdiff_t outStride, const std::uint32_t* first,
                                    int count, int rows, std::ptrdiff_t stride, const std::uint32_t* quads, int taps,
                                    std::int64_t sum, float inv)
{
    const cKernel k(taps, stride, sum, inv);
    for (int y = 0; y < rows; ++y)
        for (int e = 0; e < count; e += 64) {
            const std::uint32_t* p = first + y * stride + e;
            __m512i a0 = _mm512_add_epi32(k.base, k.Centre(p));
            __m512i a1 = _mm512_add_epi32(k.base, k.Centre(p + 16));
            __m512i a2 = _mm512_add_epi32(k.base, k.Centre(p + 32));
            __m512i a3 = _mm512_add_epi32(k.base, k.Centre(p + 48));
            for (int m = 0; m < k.nquads; ++m) {
                const __m512i w = _mm512_set1_epi32(std::int32_t(quads[m]));
                a0 = Dot(a0, w, p);
                a1 = Dot(a1, w, p + 16);
                a2 = Dot(a2, w, p + 32);
                a3 = Dot(a3, w, p + 48);
                p += k.step;
            }
            const __m512i lo = _mm512_packus_epi32(Scale(a0, k.inv), Scale(a1, k.inv));
            const __m512i hi = _mm512_packus_epi32(Scale(a2, k.inv), Scale(a3, k.inv));
            Put(out + y * outStride + e, count - e, _mm512_packus_epi16(lo, hi));
        }
}

#else

// Elsewhere the blur takes its other forms; these are never called.
bool Available()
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

} // namespace nGaussQuads

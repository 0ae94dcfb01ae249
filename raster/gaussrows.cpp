/*
 * Runs one pass of a Gaussian blur over bytes with AVX2 or AVX-512 integer arithmetic. Interleave
 * turns two sample rows into 16-bit pairs; ConvolveNormalise then picks a level, and
 * ConvolveNormaliseAt runs Convolve or Convolve512, which sum symmetric taps two at a time, scale
 * the sums and write bytes. ConvolveNear skips the pairs and reads five byte rows directly.
 * Callers must ask Available first: ConvolveNormalise falls back to AVX2 without testing for it,
 * and the other functions test nothing.
 */
#include "raster/gaussrows.h"

#include "core/widevectors.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>

#include "raster/bytes256.h"
#define VELMORA_GAUSSROWS_X86 1
#endif

namespace nGaussRows {

#ifdef VELMORA_GAUSSROWS_X86

namespace {

// The attribute compiles just the marked functions for AVX2, so the file can be built for plain
// x86-64; running one on a processor without AVX2 would raise an illegal instruction.
#define GAUSSROWS_AVX2 __attribute__((target("avx2")))

using nBytes256::Load;

// trunc(float(v) * inv) in each lane.
GAUSSROWS_AVX2 inline __m256i Scale(__m256i v, __m256 inv)
{
    return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(v), inv));
}

// The bytes of four times eight sums (a to d, in order).
GAUSSROWS_AVX2 inline __m256i Bytes(__m256i a, __m256i b, __m256i c, __m256i d, __m256 inv)
{
    // The packs work within 128-bit halves: the bytes come out as groups of four
    // a0 b0 c0 d0 | a1 b1 c1 d1, put back in order by the permutation.
    const __m256i ab = _mm256_packus_epi32(Scale(a, inv), Scale(b, inv));
    const __m256i cd = _mm256_packus_epi32(Scale(c, inv), Scale(d, inv));
    return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

bool Has(eLevel level)
{
    // Needed for a call during static initialisation, when the runtime may not yet have filled in
    // the feature data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    if (level == kAVX2)
        return __builtin_cpu_supports("avx2");
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vnni");
}

} // namespace

bool Available(eLevel level)
{
    // The processor tests run once, on the first call, and later calls reuse them.
    // nWideVectors::Enabled() is asked anew at each kAVX512 query that the processor passes, so
    // its answer is not frozen with them.
    static const bool avx2 = Has(kAVX2);
    static const bool avx512 = avx2 && Has(kAVX512);
    return level == kAVX2 ? avx2 : avx512 && nWideVectors::Enabled();
}

bool Available()
{
    return Available(kAVX2);
}

GAUSSROWS_AVX2 void Interleave(std::uint32_t* d, std::uint32_t* x, const std::uint8_t* a, const std::uint8_t* b,
                               int count)
{
    // Each round takes 16 bytes from both rows and writes 16 pairs as two vectors of eight. With
    // a[0] = 10 and b[0] = 20, D[0] is 0x0014000a and X[0] is 0x000a0014. There is no partial
    // round, so a count that is not a multiple of 16 would read and write past it.
    for (int e = 0; e < count; e += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + e));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + e));
        __m256i* od = reinterpret_cast<__m256i*>(d + e);
        _mm256_storeu_si256(od, _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(va, vb)));
        _mm256_storeu_si256(od + 1, _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(va, vb)));
        if (x) {
            __m256i* ox = reinterpret_cast<__m256i*>(x + e);
            _mm256_storeu_si256(ox, _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(vb, va)));
            _mm256_storeu_si256(ox + 1, _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(vb, va)));
        }
    }
}

namespace {

// X from D: the two halves of each 32-bit pair swapped.
GAUSSROWS_AVX2 inline __m256i Swapped(const std::uint32_t* p)
{
    const __m256i halves = _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2, 3, 0, 1, 6, 7, 4,
                                            5, 10, 11, 8, 9, 14, 15, 12, 13);
    return _mm256_shuffle_epi8(Load(p), halves);
}

template <bool Swap>
GAUSSROWS_AVX2 inline __m256i LoadX(const std::uint32_t* p)
{
    return Swap ? Swapped(p) : Load(p);
}

using nBytes256::Put;

// Reads x down to 2 * npairs * stride elements before the block and d up to (2 * npairs - 1) *
// stride after it, so the caller's arrays must hold those margins. With Swap set, x must point at
// D.
template <bool Swap>
GAUSSROWS_AVX2 inline void Convolve(std::uint8_t* out, const std::uint32_t* d, const std::uint32_t* x, int count,
                                    std::ptrdiff_t stride, const std::int32_t* pairs, int npairs, float inv)
{
    // As 16-bit halves this is (256, 0), so the multiply-add keeps c[e] * 256 and drops the pair's
    // other sample.
    const __m256i centre = _mm256_set1_epi32(256);
    const __m256 scale = _mm256_set1_ps(inv);
    for (int e = 0; e < count; e += 32) {
        const std::uint32_t* dc = d + e;
        // The centre tap: the low halves of D times 256.
        __m256i a0 = _mm256_madd_epi16(Load(dc), centre);
        __m256i a1 = _mm256_madd_epi16(Load(dc + 8), centre);
        __m256i a2 = _mm256_madd_epi16(Load(dc + 16), centre);
        __m256i a3 = _mm256_madd_epi16(Load(dc + 24), centre);
        // For pair 0, with s the stride, lo gives (c[e - s], c[e - 2s]) and hi gives (c[e + s],
        // c[e + 2s]). Their sum is at most 510 in each half, well inside a signed 16-bit lane, and
        // one multiply-add by the two weights covers all four samples.
        const std::uint32_t* hi = dc + stride;
        const std::uint32_t* lo = x + e - 2 * stride;
        for (int q = 0; q < npairs; ++q) {
            const __m256i w = _mm256_set1_epi32(pairs[q]);
            a0 = _mm256_add_epi32(a0, _mm256_madd_epi16(_mm256_add_epi16(LoadX<Swap>(lo), Load(hi)), w));
            a1 = _mm256_add_epi32(a1, _mm256_madd_epi16(_mm256_add_epi16(LoadX<Swap>(lo + 8), Load(hi + 8)), w));
            a2 = _mm256_add_epi32(a2, _mm256_madd_epi16(_mm256_add_epi16(LoadX<Swap>(lo + 16), Load(hi + 16)), w));
            a3 = _mm256_add_epi32(a3, _mm256_madd_epi16(_mm256_add_epi16(LoadX<Swap>(lo + 24), Load(hi + 24)), w));
            hi += 2 * stride;
            lo -= 2 * stride;
        }
        const __m256i bytes = Bytes(a0, a1, a2, a3, scale);
        Put(out + e, count - e, bytes);
    }
}

// The same with 512-bit vectors, each multiply-add of pairs added in by one
// instruction: 32 elements a block as two vectors, each summed by even and odd tap
// pairs apart so that the additions do not wait on one another.
#define GAUSSROWS_AVX512 __attribute__((target("avx512f,avx512bw,avx512vnni")))

GAUSSROWS_AVX512 inline __m512i Load512(const std::uint32_t* p)
{
    return _mm512_loadu_si512(p);
}

template <bool Swap>
GAUSSROWS_AVX512 inline __m512i LoadX512(const std::uint32_t* p)
{
    if (!Swap)
        return Load512(p);
    // The arguments run from the highest dword to the lowest, so the last one, 0x01000302, is the
    // byte order 2, 3, 0, 1 of Swapped.
    const __m512i halves = _mm512_set4_epi32(0x0d0c0f0e, 0x09080b0a, 0x05040706, 0x01000302);
    return _mm512_shuffle_epi8(Load512(p), halves);
}

// The zero-masked forms with every lane on: the plain ones start from undefined vectors.
constexpr __mmask16 kAll = 0xffff;

// trunc(float(v) * inv) in each lane.
GAUSSROWS_AVX512 inline __m512i Scale512(__m512i v, __m512 inv)
{
    return _mm512_maskz_cvttps_epi32(kAll, _mm512_mul_ps(_mm512_maskz_cvtepi32_ps(kAll, v), inv));
}

template <bool Swap>
GAUSSROWS_AVX512 inline void Convolve512(std::uint8_t* out, const std::uint32_t* d, const std::uint32_t* x, int count,
                                         std::ptrdiff_t stride, const std::int32_t* pairs, int npairs, float inv)
{
    const __m512i centre = _mm512_set1_epi32(256);
    const __m512 scale = _mm512_set1_ps(inv);
    for (int e = 0; e < count; e += 32) {
        const std::uint32_t* dc = d + e;
        __m512i a0 = _mm512_madd_epi16(Load512(dc), centre);
        __m512i a1 = _mm512_madd_epi16(Load512(dc + 16), centre);
        __m512i b0 = _mm512_setzero_si512();
        __m512i b1 = _mm512_setzero_si512();
        const std::uint32_t* hi = dc + stride;
        const std::uint32_t* lo = x + e - 2 * stride;
        int q = 0;
        // With five pairs, pairs 0 and 2 go to a0 and a1, pairs 1 and 3 to b0 and b1, and pair 4
        // is left to the step after the loop. Integer addition gives the same total in either
        // order, so the bytes match those of Convolve.
        for (; q + 1 < npairs; q += 2) {
            const __m512i w = _mm512_set1_epi32(pairs[q]);
            const __m512i v = _mm512_set1_epi32(pairs[q + 1]);
            a0 = _mm512_dpwssd_epi32(a0, _mm512_add_epi16(LoadX512<Swap>(lo), Load512(hi)), w);
            a1 = _mm512_dpwssd_epi32(a1, _mm512_add_epi16(LoadX512<Swap>(lo + 16), Load512(hi + 16)), w);
            b0 = _mm512_dpwssd_epi32(b0, _mm512_add_epi16(LoadX512<Swap>(lo - 2 * stride), Load512(hi + 2 * stride)), v);
            b1 = _mm512_dpwssd_epi32(
                b1, _mm512_add_epi16(LoadX512<Swap>(lo - 2 * stride + 16), Load512(hi + 2 * stride + 16)), v);
            hi += 4 * stride;
            lo -= 4 * stride;
        }
        if (q < npairs) {
            const __m512i w = _mm512_set1_epi32(pairs[q]);
            a0 = _mm512_dpwssd_epi32(a0, _mm512_add_epi16(LoadX512<Swap>(lo), Load512(hi)), w);
            a1 = _mm512_dpwssd_epi32(a1, _mm512_add_epi16(LoadX512<Swap>(lo + 16), Load512(hi + 16)), w);
        }
        // trunc(float(sum) * inv); the sums are not negative, so the unsigned saturation
        // to bytes gives what the 256-bit form's packs give.
        const __m512i s0 = Scale512(_mm512_add_epi32(a0, b0), scale);
        const __m512i s1 = Scale512(_mm512_add_epi32(a1, b1), scale);
        // This narrowing works across the whole register, so s0 and s1 only need joining, with s0
        // as the low half.
        const __m256i bytes =
            _mm256_set_m128i(_mm512_maskz_cvtusepi32_epi8(kAll, s1), _mm512_maskz_cvtusepi32_epi8(kAll, s0));
        Put(out + e, count - e, bytes);
    }
}

} // namespace

// In 128-bit lanes: the bytes widened to words by unpacking with zero, the words of
// the row sums paired with the centre's and the outer rows' by unpacking them together,
// the sums packed back in order.
GAUSSROWS_AVX512 void ConvolveNear(std::uint8_t* out, const std::uint8_t* const* rows, int count, std::int32_t pair,
                                   float inv)
{
    const __m512i zero = _mm512_setzero_si512();
    // (centre, inner sum) by (256, w1), (outer sum, 0) by (w2, 0).
    const __m512i inner = _mm512_set1_epi32(std::int32_t(256u | (std::uint32_t(pair) & 0xffffu) << 16));
    // With w1 = 200 and w2 = 100, pair is 0x006400c8, inner holds (256, 200) and outer (100, 0). A
    // centre of 10, an inner sum of 30 and an outer sum of 40 then give 2560 + 6000 + 4000 =
    // 12560; times 1/856 that truncates to 14.
    const __m512i outer = _mm512_set1_epi32(std::int32_t(std::uint32_t(pair) >> 16));
    const __m512 scale = _mm512_set1_ps(inv);
    for (int e = 0; e < count; e += 64) {
        const __m512i a2 = _mm512_loadu_si512(rows[0] + e), a1 = _mm512_loadu_si512(rows[1] + e);
        const __m512i c = _mm512_loadu_si512(rows[2] + e);
        const __m512i b1 = _mm512_loadu_si512(rows[3] + e), b2 = _mm512_loadu_si512(rows[4] + e);
        __m512i sums[4];
        // h = 0 takes the low eight bytes of each 128-bit lane, h = 1 the high eight. sums[0] to
        // sums[3] thus hold bytes 0-3, 4-7, 8-11 and 12-15 of every lane, which the packs below
        // join in order without a permutation.
        for (int h = 0; h < 2; ++h) {
            const __m512i cw = h ? _mm512_unpackhi_epi8(c, zero) : _mm512_unpacklo_epi8(c, zero);
            const __m512i s1 = h ? _mm512_add_epi16(_mm512_unpackhi_epi8(a1, zero), _mm512_unpackhi_epi8(b1, zero))
                                 : _mm512_add_epi16(_mm512_unpacklo_epi8(a1, zero), _mm512_unpacklo_epi8(b1, zero));
            const __m512i s2 = h ? _mm512_add_epi16(_mm512_unpackhi_epi8(a2, zero), _mm512_unpackhi_epi8(b2, zero))
                                 : _mm512_add_epi16(_mm512_unpacklo_epi8(a2, zero), _mm512_unpacklo_epi8(b2, zero));
            const __m512i lo = _mm512_dpwssd_epi32(_mm512_madd_epi16(_mm512_unpacklo_epi16(cw, s1), inner),
                                                   _mm512_unpacklo_epi16(s2, zero), outer);
            const __m512i hi = _mm512_dpwssd_epi32(_mm512_madd_epi16(_mm512_unpackhi_epi16(cw, s1), inner),
                                                   _mm512_unpackhi_epi16(s2, zero), outer);
            sums[2 * h] = Scale512(lo, scale);
            sums[2 * h + 1] = Scale512(hi, scale);
        }
        const __m512i bytes = _mm512_packus_epi16(_mm512_packus_epi32(sums[0], sums[1]),
                                                  _mm512_packus_epi32(sums[2], sums[3]));
        // The mask is built only for fewer than 64 bytes left, as a shift by 64 is undefined. With
        // count 70 the second round has 6 left and the mask is 0x3f.
        if (count - e >= 64)
            _mm512_storeu_si512(out + e, bytes);
        else
            _mm512_mask_storeu_epi8(out + e, (__mmask64(1) << (count - e)) - 1, bytes);
    }
}

void ConvolveNormaliseAt(eLevel level, std::uint8_t* out, const std::uint32_t* d, const std::uint32_t* x, int count,
                         std::ptrdiff_t stride, const std::int32_t* pairs, int npairs, float inv)
{
    // The level is not tested here: the caller must have had true from Available(level). A null x
    // passes D in its place and turns the swap on, so the same offsets serve both cases.
    if (level == kAVX512) {
        if (x)
            Convolve512<false>(out, d, x, count, stride, pairs, npairs, inv);
        else
            Convolve512<true>(out, d, d, count, stride, pairs, npairs, inv);
    } else if (x) {
        Convolve<false>(out, d, x, count, stride, pairs, npairs, inv);
    } else {
        Convolve<true>(out, d, d, count, stride, pairs, npairs, inv);
    }
}

void ConvolveNormalise(std::uint8_t* out, const std::uint32_t* d, const std::uint32_t* x, int count,
                       std::ptrdiff_t stride, const std::int32_t* pairs, int npairs, float inv)
{
    ConvolveNormaliseAt(Available(kAVX512) ? kAVX512 : kAVX2, out, d, x, count, stride, pairs, npairs, inv);
}

#else

// Elsewhere the blur keeps its portable form; these are never called.
bool Available(eLevel)
{
    return false;
}

bool Available()
{
    return false;
}

// The stubs leave their outputs untouched; Available's false is what keeps a caller from relying
// on them.
void Interleave(std::uint32_t*, std::uint32_t*, const std::uint8_t*, const std::uint8_t*, int) {}

void ConvolveNormalise(std::uint8_t*, const std::uint32_t*, const std::uint32_t*, int, std::ptrdiff_t,
                       const std::int32_t*, int, float)
{
}

void ConvolveNormaliseAt(eLevel, std::uint8_t*, const std::uint32_t*, const std::uint32_t*, int, std::ptrdiff_t,
                         const std::int32_t*, int, float)
{
}

void ConvolveNear(std::uint8_t*, const std::uint8_t* const*, int, std::int32_t, float) {}

#endif

} // namespace nGaussRows

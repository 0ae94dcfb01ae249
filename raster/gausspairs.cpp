/*
 * Convolves lines of 16-bit samples with a symmetric kernel whose weights are first packed two to
 * a 32-bit word. PackPairs builds those words, and the three convolution loops read the same
 * packed form, so a caller can pack once and run any level. Each loop starts a sum from the centre
 * sample times 256, then adds mirrored samples pair by pair, moving outwards. ConvolvePairs picks
 * the widest loop the processor has and hands over to ConvolvePairsAt, which takes the level from
 * its caller.
 */
#include "raster/gausspairs.h"
#include "core/cpuinfo.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VELMORA_GAUSS_X86 1
#endif

namespace nGaussPairs {

// Taps count the centre and one side, so taps - 1 weights are grouped, rounding up: 4 taps give
// weights 1 to 3 and 2 pairs, while 1 tap or fewer gives none.
int PairCount(int taps)
{
    return taps > 1 ? taps / 2 : 0;
}

// weights[0] is never read, since the convolutions fix the centre at 256. With 4 taps and side
// weights 60, 50, 18 the words are 60 | 50 << 16 and 18 | 0 << 16.
void PackPairs(const unsigned short* weights, int taps, std::int32_t* pairs)
{
    const int n = PairCount(taps);
    for (int q = 0; q < n; ++q) {
        const int k = 2 * q + 1;
        const std::uint32_t lo = weights[k];
        // An even tap count leaves the last pair half empty. The zero weight cancels the outer
        // samples, but they are still read, so they must exist.
        const std::uint32_t hi = k + 1 < taps ? weights[k + 1] : 0;
        pairs[q] = static_cast<std::int32_t>(lo | (hi << 16));
    }
}

namespace {

// One output at a time, for any count. With samples all 10 and one pair of weights 100 and 28, the
// sum is 2560 + 100 * 20 + 28 * 20 = 5120.
void ConvolvePlain(std::int32_t* out, const std::int16_t* c, int count, std::ptrdiff_t stride,
                   const std::int32_t* pairs, int npairs)
{
    for (int e = 0; e < count; ++e) {
        std::int32_t acc = 256 * c[e];
        for (int q = 0; q < npairs; ++q) {
            // The shift can copy the sign bit down, so the mask is needed to get the upper weight
            // back as unsigned.
            const std::int32_t w0 = pairs[q] & 0xffff, w1 = (pairs[q] >> 16) & 0xffff;
            const std::ptrdiff_t k = 2 * q + 1;
            acc += w0 * (c[e - k * stride] + c[e + k * stride]) + w1 * (c[e - (k + 1) * stride] + c[e + (k + 1) * stride]);
        }
        out[e] = acc;
    }
}

#ifdef VELMORA_GAUSS_X86

inline __m128i Load(const std::int16_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Writes 16 outputs a pass, so a count that is not a multiple of 16 would run past the end of out.
void ConvolveSSE2(std::int32_t* out, const std::int16_t* c, int count, std::ptrdiff_t stride,
                  const std::int32_t* pairs, int npairs)
{
    const __m128i zero = _mm_setzero_si128();
    for (int e = 0; e < count; e += 16) {
        const std::int16_t* p = c + e;
        const __m128i x0 = Load(p), x1 = Load(p + 8);
        // Interleaving with zero widens without sign, so samples must not be negative; the shift
        // by 8 is the centre's 256.
        __m128i a0 = _mm_slli_epi32(_mm_unpacklo_epi16(x0, zero), 8);
        __m128i a1 = _mm_slli_epi32(_mm_unpackhi_epi16(x0, zero), 8);
        __m128i a2 = _mm_slli_epi32(_mm_unpacklo_epi16(x1, zero), 8);
        __m128i a3 = _mm_slli_epi32(_mm_unpackhi_epi16(x1, zero), 8);
        const std::int16_t* lo = p;
        const std::int16_t* hi = p;
        for (int q = 0; q < npairs; ++q) {
            const __m128i w = _mm_set1_epi32(pairs[q]);
            // lo and hi walk outwards two strides a pair, visiting the odd distance and then the
            // even one, to match the low and high weights.
            const std::int16_t* lo1 = lo - stride;
            const std::int16_t* hi1 = hi + stride;
            lo = lo1 - stride;
            hi = hi1 + stride;
            // Mirrored samples share a weight, so they are added first. This addition wraps at 16
            // bits, and the multiply below reads its result as signed.
            const __m128i t0 = _mm_add_epi16(Load(lo1), Load(hi1));
            const __m128i u0 = _mm_add_epi16(Load(lo), Load(hi));
            const __m128i t1 = _mm_add_epi16(Load(lo1 + 8), Load(hi1 + 8));
            const __m128i u1 = _mm_add_epi16(Load(lo + 8), Load(hi + 8));
            // Interleaving puts the nearer sum beside the low weight and the farther beside the
            // high one, so one madd yields both products added. It reads weights as signed too, so
            // each must stay below 32768.
            a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi16(t0, u0), w));
            a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi16(t0, u0), w));
            a2 = _mm_add_epi32(a2, _mm_madd_epi16(_mm_unpacklo_epi16(t1, u1), w));
            a3 = _mm_add_epi32(a3, _mm_madd_epi16(_mm_unpackhi_epi16(t1, u1), w));
        }
        __m128i* o = reinterpret_cast<__m128i*>(out + e);
        _mm_storeu_si128(o, a0);
        _mm_storeu_si128(o + 1, a1);
        _mm_storeu_si128(o + 2, a2);
        _mm_storeu_si128(o + 3, a3);
    }
}

// The target attribute enables AVX2 for single functions, leaving the rest of the file runnable on
// processors without it.
__attribute__((target("avx2"))) inline __m256i Load256(const std::int16_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The same with 256-bit vectors. The 16-bit unpacks work within 128-bit
// halves, so the sums come out as outputs 0-3 8-11 | 4-7 12-15 and are put
// back in order when stored.
__attribute__((target("avx2"))) void ConvolveAVX2(std::int32_t* out, const std::int16_t* c, int count,
                                                  std::ptrdiff_t stride, const std::int32_t* pairs, int npairs)
{
    const __m256i zero = _mm256_setzero_si256();
    for (int e = 0; e < count; e += 32) {
        const std::int16_t* p = c + e;
        const __m256i x0 = Load256(p), x1 = Load256(p + 16);
        __m256i a0 = _mm256_slli_epi32(_mm256_unpacklo_epi16(x0, zero), 8);
        __m256i a1 = _mm256_slli_epi32(_mm256_unpackhi_epi16(x0, zero), 8);
        __m256i a2 = _mm256_slli_epi32(_mm256_unpacklo_epi16(x1, zero), 8);
        __m256i a3 = _mm256_slli_epi32(_mm256_unpackhi_epi16(x1, zero), 8);
        const std::int16_t* lo = p;
        const std::int16_t* hi = p;
        for (int q = 0; q < npairs; ++q) {
            const __m256i w = _mm256_set1_epi32(pairs[q]);
            const std::int16_t* lo1 = lo - stride;
            const std::int16_t* hi1 = hi + stride;
            lo = lo1 - stride;
            hi = hi1 + stride;
            const __m256i t0 = _mm256_add_epi16(Load256(lo1), Load256(hi1));
            const __m256i u0 = _mm256_add_epi16(Load256(lo), Load256(hi));
            const __m256i t1 = _mm256_add_epi16(Load256(lo1 + 16), Load256(hi1 + 16));
            const __m256i u1 = _mm256_add_epi16(Load256(lo + 16), Load256(hi + 16));
            a0 = _mm256_add_epi32(a0, _mm256_madd_epi16(_mm256_unpacklo_epi16(t0, u0), w));
            a1 = _mm256_add_epi32(a1, _mm256_madd_epi16(_mm256_unpackhi_epi16(t0, u0), w));
            a2 = _mm256_add_epi32(a2, _mm256_madd_epi16(_mm256_unpacklo_epi16(t1, u1), w));
            a3 = _mm256_add_epi32(a3, _mm256_madd_epi16(_mm256_unpackhi_epi16(t1, u1), w));
        }
        __m256i* o = reinterpret_cast<__m256i*>(out + e);
        // 0x20 joins the low halves of both sums, 0x31 the high halves.
        _mm256_storeu_si256(o, _mm256_permute2x128_si256(a0, a1, 0x20));
        _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(a0, a1, 0x31));
        _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(a2, a3, 0x20));
        _mm256_storeu_si256(o + 3, _mm256_permute2x128_si256(a2, a3, 0x31));
    }
}

using nOS::nCPUInfo::HasAVX2;

#endif

} // namespace

// SSE2 belongs to every x86-64 processor, so only AVX2 is tested, once.
bool Available(eLevel level)
{
#ifdef VELMORA_GAUSS_X86
    static const bool avx2 = HasAVX2();
    return level != kAVX2 || avx2;
#else
    return level == kPlain;
#endif
}

// The level is not checked against the processor: ask Available before passing kAVX2.
void ConvolvePairsAt(eLevel level, std::int32_t* out, const std::int16_t* c, int count, std::ptrdiff_t stride,
                     const std::int32_t* pairs, int npairs)
{
#ifdef VELMORA_GAUSS_X86
    if (level == kAVX2) {
        ConvolveAVX2(out, c, count, stride, pairs, npairs);
        return;
    }
    if (level == kSSE2) {
        ConvolveSSE2(out, c, count, stride, pairs, npairs);
        return;
    }
#endif
    ConvolvePlain(out, c, count, stride, pairs, npairs);
}

void ConvolvePairs(std::int32_t* out, const std::int16_t* c, int count, std::ptrdiff_t stride,
                   const std::int32_t* pairs, int npairs)
{
    // Settled on the first call and kept for later ones.
    static const eLevel best = Available(kAVX2) ? kAVX2 : Available(kSSE2) ? kSSE2 : kPlain;
    ConvolvePairsAt(best, out, c, count, stride, pairs, npairs);
}

} // namespace nGaussPairs

/*
 * Mixes the front of a pixel row with 256-bit vectors, eight pixels a step, and answers how many
 * pixels were done; the rest is left to the caller. The triple mix comes from a shared template,
 * the fast blend and the tint widen bytes to 16-bit lanes and pack them again, and the
 * colour-behind loop keeps even and odd bytes in place. Without AVX2 the functions are stubs.
 */
#include "blend/pixelmix_avx2.h"

#include <cstdint>

#if defined(__AVX2__)
#include <immintrin.h>

#include "blend/pixelmixtriple.inc"
#endif

namespace nPixelMixAvx2 {

#if defined(__AVX2__)

namespace {

// Lanes wrap at 16 bits, and a comparison gives all ones or all zeros, the mask Select needs.
typedef std::uint16_t U16 __attribute__((vector_size(32)));
typedef std::int16_t I16 __attribute__((vector_size(32)));

inline U16 Splat(unsigned x) { return U16{} + std::uint16_t(x); }
// In a widened pixel alpha is word 0 of four; control 0 copies it over the other three.
inline U16 AlphaOf(U16 v) { return (U16)_mm256_shufflehi_epi16(_mm256_shufflelo_epi16((__m256i)v, 0), 0); }
inline U16 Select(I16 mask, U16 a, U16 b) { return (U16)((mask & (I16)a) | (~mask & (I16)b)); }

} // namespace

bool Built()
{
    return true;
}

int MixTripleRow(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int n, unsigned d)
{
    return MixTriple<cWide256>(bottom, middle, top, dst, n, d);
}

int ColourBehindRow(Pixel colour, const Pixel* src, Pixel* dst, int n)
{
    // Each byte of the colour times (255 - alpha) / 255, rounded, worked on in place (even
    // and odd bytes in the low halves of 16-bit lanes) and added to the pixel as a word.
    const __m256i low = _mm256_set1_epi16(0xff), half = _mm256_set1_epi16(128), m257 = _mm256_set1_epi16(257);
    const __m256i alphas = _mm256_set1_epi32(0xff);
    const __m256i pick = _mm256_setr_epi8(0, -1, 0, -1, 4, -1, 4, -1, 8, -1, 8, -1, 12, -1, 12, -1, 0, -1, 0, -1, 4,
                                          -1, 4, -1, 8, -1, 8, -1, 12, -1, 12, -1);
    const __m256i cv = _mm256_set1_epi32(int(colour));
    const __m256i ce = _mm256_and_si256(cv, low), co = _mm256_srli_epi16(cv, 8);
    const bool inPlace = src == dst;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // Opaque pixels have nothing behind them.
        if (_mm256_testc_si256(s, alphas)) {
            if (!inPlace)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i k = _mm256_sub_epi16(low, _mm256_shuffle_epi8(s, pick));
        // Adding 128 and taking the high half of a product with 257 divides by 255, rounded:
        // colour byte 200 at k = 100 gives 20128 * 257 >> 16 = 78. The largest sum, 65025 + 128,
        // still fits 16 bits.
        const __m256i e = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(ce, k), half), m257);
        const __m256i o = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(co, k), half), m257);
        const __m256i behind = _mm256_or_si256(e, _mm256_slli_epi16(o, 8));
        // A premultiplied byte is at most alpha and the part behind at most 255 - alpha, so no
        // byte sum passes 255 and carries into its neighbour.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_add_epi32(s, behind));
    }
    return i;
}

int FastBlendRow(const Pixel* bottom, const Pixel* top, Pixel* out, int n)
{
    auto over = [](U16 t, U16 b) {
        const U16 ta = AlphaOf(t);
        // The product is cut, not rounded, so a transparent top needs the Select: without it a
        // bottom byte 200 would become 255 * 200 >> 8 = 199.
        return Select(ta == 0, b, t + (((255 - ta) * b) >> 8));
    };
    const __m256i z = _mm256_setzero_si256(), mask = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
        const U16 lo = over((U16)_mm256_unpacklo_epi8(t, z), (U16)_mm256_unpacklo_epi8(b, z));
        const U16 hi = over((U16)_mm256_unpackhi_epi8(t, z), (U16)_mm256_unpackhi_epi8(b, z));
        // The mask keeps the low byte of each sum, where the pack alone would clamp. Unpack and
        // pack both work within 128-bit halves, so the pixels come back in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_packus_epi16(_mm256_and_si256((__m256i)lo, mask), _mm256_and_si256((__m256i)hi, mask)));
    }
    return i;
}

int DensityColorRow(const Pixel* src, Pixel* dst, int n, unsigned step, Pixel colour)
{
    const __m256i z = _mm256_setzero_si256();
    const __m256i alphas = _mm256_set1_epi32(0xff);
    const __m256i cb = _mm256_set1_epi32(int(colour));
    const U16 c = (U16)_mm256_unpacklo_epi8(cb, z), st = Splat(step), full = Splat(255);
    const __m256i mask = _mm256_set1_epi16(0xff);
    auto lay = [&](U16 sv, U16 dv) {
        const U16 sa = AlphaOf(sv);
        // Only the source's alpha counts, not its colour. Alpha 128 at step 128 weighs the colour
        // by 64: byte 200 gives 50, colour alpha 255 gives 63, and a destination byte 100 becomes
        // (100 * 192 >> 8) + 50 = 125.
        const U16 e = (c * ((sa * st) >> 8)) >> 8;
        return Select((I16)(sa == 0), dv, ((dv * (full - AlphaOf(e))) >> 8) + e);
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // Transparent source pixels leave the destination as it is.
        if (_mm256_testz_si256(t, alphas))
            continue;
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const U16 lo = lay((U16)_mm256_unpacklo_epi8(t, z), (U16)_mm256_unpacklo_epi8(b, z));
        const U16 hi = lay((U16)_mm256_unpackhi_epi8(t, z), (U16)_mm256_unpackhi_epi8(b, z));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_packus_epi16(_mm256_and_si256((__m256i)lo, mask), _mm256_and_si256((__m256i)hi, mask)));
    }
    return i;
}

#else

bool Built()
{
    return false;
}

// Zero pixels done leaves the whole row to the caller.
int MixTripleRow(const Pixel*, const Pixel*, const Pixel*, Pixel*, int, unsigned)
{
    return 0;
}

int ColourBehindRow(Pixel, const Pixel*, Pixel*, int)
{
    return 0;
}

int FastBlendRow(const Pixel*, const Pixel*, Pixel*, int)
{
    return 0;
}

int DensityColorRow(const Pixel*, Pixel*, int, unsigned, Pixel)
{
    return 0;
}

#endif

} // namespace nPixelMixAvx2

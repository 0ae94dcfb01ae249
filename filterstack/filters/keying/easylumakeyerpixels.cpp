/*
 * Turns the luma of a blurred image into 16-bit mask samples and applies them to the alpha of the
 * source. The plain version works in passes over the run: unmultiply, fill the mask, then either
 * draw the key as grey or scale alpha and premultiply again. The vector version does all of this
 * for eight pixels at a time and passes the remainder to the plain one. Both also leave the mask
 * samples in the caller's buffer.
 */
#include "filterstack/filters/keying/easylumakeyerpixels.h"

#include "filterstack/filters/keying/keyingvector.h"
#include "raster/colourspace.h"

namespace nFilterStack::nKeying {

void MaskSamples(Pixel const* image, std::uint16_t* mask, long n, unsigned char const* table)
{
    for (long i = 0; i < n; ++i) {
        Pixel const v = image[i];
        // The weights add up to 7, so white gives 1785 / 7 = 255 and the index stays inside the
        // table. Pure red gives 510 / 7 = 72.
        unsigned const luma = (2u * nPixel::Red(v) + 4u * nPixel::Green(v) + nPixel::Blue(v)) / 7u;
        // The factor 257 stretches a byte to 16 bits exactly: weight 255 gives mask 0, weight 0
        // gives 65535 and weight 128 gives 32639.
        mask[i] = std::uint16_t(65535u - table[luma] * 257u);
    }
}

void LumaKeyPixels(Pixel const* src, Pixel const* blurred, Pixel* dst, std::uint16_t* mask, int n,
               unsigned char const* table, bool keyView)
{
    // This overwrites dst before the blurred pixels are read, so blurred must not be the same
    // buffer as dst.
    UnmultiplyRGBA(src, dst, n);
    MaskSamples(blurred, mask, n, table);
    if (keyView) {
        for (int i = 0; i < n; ++i) {
            // Alpha takes part, so transparent areas show black whatever their mask. Alpha 128
            // with mask 32639 gives 63.
            unsigned const k = (nPixel::Alpha(dst[i]) * mask[i]) / 65535u;
            dst[i] = nPixel::Make(255, k, k, k);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        unsigned const a = nPixel::Alpha(dst[i]);
        if (a != 0)
            dst[i] = (dst[i] & ~Pixel(0xFF)) | (a * mask[i]) / 65535u;
    }
    // Premultiplying has to wait for the new alpha, so that the colours shrink along with it.
    PremultiplyRGBA(dst, dst, n);
}

KEYING_AVX2 void LumaKeyPixelsAVX2(Pixel const* src, Pixel const* blurred, Pixel* dst, std::uint16_t* mask, int n,
                               unsigned char const* table, bool keyView)
{
    __m256i const ff = _mm256_set1_epi32(0xFF);
    __m256i const zero = _mm256_setzero_si256();
    // The table is looked up one entry at a time, so the eight indices pass through memory; the
    // aligned store needs the 32-byte alignment.
    alignas(32) std::uint32_t luma[8];
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i const v = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(blurred + i));
        __m256i const sum = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(v, 8), ff), 1),
                             _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(v, 16), ff), 2)),
            _mm256_srli_epi32(v, 24));
        // sum / 7 for sums up to 1785.
        _mm256_store_si256(reinterpret_cast<__m256i*>(luma),
                           _mm256_srli_epi32(_mm256_mullo_epi32(sum, _mm256_set1_epi32(9363)), 16));
        __m256i const t = _mm256_setr_epi32(table[luma[0]], table[luma[1]], table[luma[2]], table[luma[3]],
                                            table[luma[4]], table[luma[5]], table[luma[6]], table[luma[7]]);
        __m256i const m = _mm256_sub_epi32(_mm256_set1_epi32(65535), _mm256_mullo_epi32(t, _mm256_set1_epi32(257)));
        // Eight 16-bit samples, in order.
        __m256i const packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(m, zero), 0x08);
        // Packing works within each 128-bit half and leaves the samples in quarters 0 and 2; the
        // permute has moved them together into the low half stored here.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mask + i), _mm256_castsi256_si128(packed));

        __m256i const p = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + i));
        __m256i const a = _mm256_and_si256(p, ff);
        // a × m / 65535 truncated, exact for products up to 255 × 65535; 0 for alpha 0.
        __m256i const x = _mm256_mullo_epi32(a, m);
        // At the top end x = 255 × 65535 = 16711425; adding 1 and 254 gives 255 × 65536, so the
        // shift yields 255 where x alone would yield 254.
        __m256i const keyed = _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_add_epi32(x, _mm256_set1_epi32(1)), _mm256_srli_epi32(x, 16)), 16);
        __m256i out;
        if (keyView) {
            // The multiplication copies the key value into the three colour bytes, without carries
            // since it is at most 255, and the low byte becomes an opaque alpha.
            out = _mm256_or_si256(_mm256_mullo_epi32(keyed, _mm256_set1_epi32(0x01010100)), ff);
        } else {
            __m256 const rcp = Reciprocal8(a);
            __m256i const r = Straight8(_mm256_and_si256(_mm256_srli_epi32(p, 8), ff), rcp);
            __m256i const g = Straight8(_mm256_and_si256(_mm256_srli_epi32(p, 16), ff), rcp);
            __m256i const b = Straight8(_mm256_srli_epi32(p, 24), rcp);
            __m256i const colour = _mm256_or_si256(
                _mm256_slli_epi32(r, 8), _mm256_or_si256(_mm256_slli_epi32(g, 16), _mm256_slli_epi32(b, 24)));
            // Alpha 0 premultiplies every colour to 0.
            __m256i const rounded = ScaleBytes8<eRound255>(colour, keyed);
            // The scaled colours give up their low byte to the new alpha, which is stored as
            // computed and not scaled again.
            out = _mm256_or_si256(_mm256_andnot_si256(ff, rounded), keyed);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    LumaKeyPixels(src + i, blurred + i, dst + i, mask + i, n - i, table, keyView);
}

} // namespace nFilterStack::nKeying

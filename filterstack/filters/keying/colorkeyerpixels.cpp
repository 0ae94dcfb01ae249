/*
 * Keys runs of premultiplied pixels by their squared distance from a key colour. Colours are
 * unmultiplied only to measure that distance; the output is scaled from the premultiplied bytes,
 * so it stays premultiplied. The vector loop takes blocks of eight and leaves the rest to the
 * plain loop, so a change to the arithmetic of one must be made in the other too.
 */
#include "filterstack/filters/keying/colorkeyerpixels.h"

#include "filterstack/filters/keying/keyingvector.h"
#include "raster/unmultiply.h"

namespace nFilterStack::nKeying {

void KeyPixels(Pixel const* src, Pixel* dst, int n, Pixel key, int tolerance2, int softness2)
{
    using nUnmultiply::kTable;
    using nUnmultiply::UnmultiplyByte;
    int const kr = int(nPixel::Red(key)), kg = int(nPixel::Green(key)), kb = int(nPixel::Blue(key));
    for (int i = 0; i < n; ++i) {
        Pixel const p = src[i];
        // A shortcut only: an empty pixel would come out as 0 from all three branches below.
        if (p == 0) {
            dst[i] = 0;
            continue;
        }
        unsigned const a = nPixel::Alpha(p);
        int r = 0, g = 0, b = 0;
        if (a == 255) {
            r = int(nPixel::Red(p));
            g = int(nPixel::Green(p));
            b = int(nPixel::Blue(p));
        } else if (a != 0) {
            unsigned const m = kTable.m[a];
            r = int(UnmultiplyByte(nPixel::Red(p), m));
            g = int(UnmultiplyByte(nPixel::Green(p), m));
            b = int(UnmultiplyByte(nPixel::Blue(p), m));
        }
        int const d2 = (r - kr) * (r - kr) + (g - kg) * (g - kg) + (b - kb) * (b - kb);
        // The test includes equality, so a tolerance of 0 still removes exact matches of the key.
        if (d2 <= tolerance2) {
            dst[i] = 0;
            continue;
        }
        int const t = d2 - tolerance2;
        // Here t is at least 1, so a softness of 0 fails this test and the division is never
        // reached. With both squares at 100, a distance of 150 gives t = 50 and f = 128, and an
        // alpha of 255 becomes 127.
        if (t < softness2) {
            unsigned const f = unsigned((t * 256) / softness2);
            dst[i] = nPixel::Make((a * f) >> 8, (nPixel::Red(p) * f) >> 8, (nPixel::Green(p) * f) >> 8,
                                  (nPixel::Blue(p) * f) >> 8);
        } else {
            dst[i] = p;
        }
    }
}

KEYING_AVX2 void KeyPixelsAVX2(Pixel const* src, Pixel* dst, int n, Pixel key, int tolerance2, int softness2)
{
    __m256i const ff = _mm256_set1_epi32(0xFF);
    __m256i const zero = _mm256_setzero_si256();
    __m256i const kr = _mm256_set1_epi32(int(nPixel::Red(key)));
    __m256i const kg = _mm256_set1_epi32(int(nPixel::Green(key)));
    __m256i const kb = _mm256_set1_epi32(int(nPixel::Blue(key)));
    __m256i const tol2 = _mm256_set1_epi32(tolerance2);
    __m256i const soft2 = _mm256_set1_epi32(softness2);
    // t × 256 < 2^24 and softness2 <= 65025: the float quotient of the two, below
    // 256, lies closer to the exact one than any integer it is short of.
    __m256 const divisor = _mm256_set1_ps(float(softness2 > 0 ? softness2 : 1));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i const p = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + i));
        __m256i const a = _mm256_and_si256(p, ff);
        __m256 const rcp = Reciprocal8(a);
        // Alpha 0 counts as black.
        __m256i const clear = _mm256_cmpeq_epi32(a, zero);
        __m256i const r = _mm256_andnot_si256(clear, Straight8(_mm256_and_si256(_mm256_srli_epi32(p, 8), ff), rcp));
        __m256i const g = _mm256_andnot_si256(clear, Straight8(_mm256_and_si256(_mm256_srli_epi32(p, 16), ff), rcp));
        __m256i const b = _mm256_andnot_si256(clear, Straight8(_mm256_srli_epi32(p, 24), rcp));
        __m256i const dr = _mm256_sub_epi32(r, kr), dg = _mm256_sub_epi32(g, kg), db = _mm256_sub_epi32(b, kb);
        __m256i const d2 = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(dr, dr), _mm256_mullo_epi32(dg, dg)),
                                            _mm256_mullo_epi32(db, db));
        __m256i const beyond = _mm256_cmpgt_epi32(d2, tol2);
        __m256i const t = _mm256_sub_epi32(d2, tol2);
        // With softness2 at 0 this holds only for negative t, and those lanes are zeroed by the
        // beyond mask anyway.
        __m256i const soft = _mm256_cmpgt_epi32(soft2, t);
        __m256 const q = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_slli_epi32(t, 8)), divisor);
        // Outside the soft band the quotient can be negative or above 255. The mask keeps it to a
        // byte for the scaling, and the selection below drops those lanes.
        __m256i const f = _mm256_and_si256(_mm256_cvttps_epi32(q), ff);
        __m256i const faded = ScaleBytes8<eTruncate256>(p, f);
        __m256i const out = _mm256_and_si256(beyond, _mm256_blendv_epi8(p, faded, soft));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    // The last pixels, at most seven, go through the plain loop; a run shorter than eight goes
    // there whole.
    KeyPixels(src + i, dst + i, n - i, key, tolerance2, softness2);
}

} // namespace nFilterStack::nKeying

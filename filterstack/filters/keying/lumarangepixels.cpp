#include "filterstack/filters/keying/lumarangepixels.h"

#include "filterstack/filters/keying/lumarange.h"
#include "filterstack/filters/keying/keyingvector.h"
#include "raster/unmultiply.h"

#include <cstdint>

namespace nFilterStack::nKeying {

namespace {

// The index of the straight (or, for opaque pixels, stored) colour.
template <int Channel>
unsigned Index(unsigned a, unsigned r, unsigned g, unsigned b)
{
    if constexpr (Channel == cRenderLumaRange::eLuminosity)
        return cRenderLumaRange::Luminosity(r, g, b);
    else if constexpr (Channel == cRenderLumaRange::eAlpha)
        return a;
    else if constexpr (Channel == cRenderLumaRange::eRed)
        return r;
    else if constexpr (Channel == cRenderLumaRange::eGreen)
        return g;
    else
        return b;
}

// e's colour bytes times a over 255, truncated, with alpha a; e whole for alpha 255.
inline Pixel Premultiplied(Pixel e, unsigned a)
{
    return a == 255 ? e
                    : nPixel::Make(a, nPixel::Red(e) * a / 255u, nPixel::Green(e) * a / 255u,
                                   nPixel::Blue(e) * a / 255u);
}

template <int Channel>
void Keep(Pixel const* s, Pixel* d, int n, Pixel const* table)
{
    using nUnmultiply::kTable;
    using nUnmultiply::UnmultiplyByte;
    for (int i = 0; i < n; ++i) {
        Pixel const p = s[i];
        unsigned const a = nPixel::Alpha(p);
        if (a == 0) {
            d[i] = 0;
        } else if (a == 255) {
            d[i] = table[Index<Channel>(a, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p))];
        } else {
            // Colour bytes above their alpha are held at a straight 255.
            unsigned const m = kTable.m[a];
            Pixel const e = table[Index<Channel>(a, UnmultiplyByte(nPixel::Red(p), m),
                                                 UnmultiplyByte(nPixel::Green(p), m),
                                                 UnmultiplyByte(nPixel::Blue(p), m))];
            d[i] = Premultiplied(e, a);
        }
    }
}

template <int Channel>
void Replace(Pixel const* s, Pixel* d, int n, Pixel const* table)
{
    for (int i = 0; i < n; ++i) {
        Pixel const p = s[i];
        unsigned const a = nPixel::Alpha(p);
        d[i] = a == 0 ? table[0] : table[Index<Channel>(a, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p))];
    }
}

template <int Channel>
void Loop(Pixel const* s, Pixel* d, int n, bool replace, Pixel const* table)
{
    if (replace)
        Replace<Channel>(s, d, n, table);
    else
        Keep<Channel>(s, d, n, table);
}

template <int Channel>
KEYING_AVX2 inline __m256i Index8(__m256i a, __m256i r, __m256i g, __m256i b)
{
    if constexpr (Channel == cRenderLumaRange::eLuminosity) {
        // The weights halved fit signed 16-bit lanes: red and green summed by one
        // multiply-add, blue by another.
        __m256i const rg = _mm256_or_si256(r, _mm256_slli_epi32(g, 16));
        __m256i const sum = _mm256_add_epi32(_mm256_madd_epi16(rg, _mm256_set1_epi32(9792 | (19232 << 16))),
                                             _mm256_madd_epi16(b, _mm256_set1_epi32(3744)));
        return _mm256_srli_epi32(sum, 15);
    } else if constexpr (Channel == cRenderLumaRange::eAlpha) {
        return a;
    } else if constexpr (Channel == cRenderLumaRange::eRed) {
        return r;
    } else if constexpr (Channel == cRenderLumaRange::eGreen) {
        return g;
    } else {
        return b;
    }
}

// c × 255 / a truncated, as Straight8, for c at most a.
KEYING_AVX2 inline __m256i StraightHeld8(__m256i c, __m256 rcp)
{
    return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(c), rcp));
}

// Every byte of e times the alpha of its pixel in p over 255, truncated: the
// alphas spread to 16-bit lanes by a byte shuffle, and v / 255 for v up to
// 65025 as (v × 32897) >> 23.
KEYING_AVX2 inline __m256i PremultiplyBytes8(__m256i e, __m256i p)
{
    __m256i const zero = _mm256_setzero_si256();
    __m256i const spreadLo = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, //
                                              0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1);
    __m256i const spreadHi = _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1, //
                                              8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    __m256i const k = _mm256_set1_epi16(-32639); // 32897 as an unsigned 16-bit lane
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(e, zero), _mm256_shuffle_epi8(p, spreadLo));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(e, zero), _mm256_shuffle_epi8(p, spreadHi));
    lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, k), 7);
    hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, k), 7);
    return _mm256_packus_epi16(lo, hi);
}

// Blocks of pixels: the indices eight at a time, then the samples read one by
// one (cheaper here than gathers) and premultiplied eight at a time.
template <int Channel, bool Replacing>
KEYING_AVX2 void Loop8(Pixel const* s, Pixel* d, int n, Pixel const* table)
{
    constexpr int kBlock = 256;
    alignas(32) std::uint32_t index[kBlock];
    __m256i const ff = _mm256_set1_epi32(0xFF);
    __m256i const zero = _mm256_setzero_si256();
    __m256i const spreadAlpha = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, //
                                                 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    __m256i const byte1 = _mm256_setr_epi8(1, -1, -1, -1, 5, -1, -1, -1, 9, -1, -1, -1, 13, -1, -1, -1, //
                                           1, -1, -1, -1, 5, -1, -1, -1, 9, -1, -1, -1, 13, -1, -1, -1);
    __m256i const byte2 = _mm256_setr_epi8(2, -1, -1, -1, 6, -1, -1, -1, 10, -1, -1, -1, 14, -1, -1, -1, //
                                           2, -1, -1, -1, 6, -1, -1, -1, 10, -1, -1, -1, 14, -1, -1, -1);
    int i = 0;
    while (n - i >= 8) {
        int const m = n - i < kBlock ? (n - i) & ~7 : kBlock;
        Pixel const* bs = s + i;
        for (int j = 0; j < m; j += 8) {
            __m256i p = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(bs + j));
            constexpr bool kStraight = !Replacing && Channel != cRenderLumaRange::eAlpha;
            if constexpr (kStraight) {
                // Colour bytes above their alpha held at it: their straight 255,
                // and no quotient above 255. Alpha 0 leaves black, multiplied by 0.
                p = _mm256_min_epu8(p, _mm256_shuffle_epi8(p, spreadAlpha));
            }
            __m256i const a = _mm256_and_si256(p, ff);
            __m256i r = _mm256_shuffle_epi8(p, byte1);
            __m256i g = _mm256_shuffle_epi8(p, byte2);
            __m256i b = _mm256_srli_epi32(p, 24);
            __m256i k;
            if constexpr (Replacing) {
                // Alpha 0 reads sample 0.
                k = _mm256_andnot_si256(_mm256_cmpeq_epi32(a, zero), Index8<Channel>(a, r, g, b));
            } else {
                if constexpr (kStraight) {
                    // The factor of alpha 255 leaves a byte as it is.
                    __m256 const rcp = Reciprocal8(a);
                    r = StraightHeld8(r, rcp);
                    g = StraightHeld8(g, rcp);
                    b = StraightHeld8(b, rcp);
                }
                k = Index8<Channel>(a, r, g, b);
            }
            _mm256_store_si256(reinterpret_cast<__m256i*>(index + j), k);
        }
        Pixel* bd = d + i;
        if constexpr (Replacing) {
            for (int j = 0; j < m; ++j)
                bd[j] = table[index[j]];
        } else {
            for (int j = 0; j < m; j += 8) {
                std::uint32_t const* k = index + j;
                __m256i const e = _mm256_setr_epi32(int(table[k[0]]), int(table[k[1]]), int(table[k[2]]),
                                                    int(table[k[3]]), int(table[k[4]]), int(table[k[5]]),
                                                    int(table[k[6]]), int(table[k[7]]));
                __m256i const p = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(bs + j));
                // An opaque pixel takes its sample whole; any other gets the
                // alpha byte 255, which the product turns into its alpha.
                __m256i const opaque = _mm256_cmpeq_epi32(_mm256_and_si256(p, ff), ff);
                __m256i const out = PremultiplyBytes8(_mm256_or_si256(e, _mm256_andnot_si256(opaque, ff)), p);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(bd + j), out);
            }
        }
        i += m;
    }
    Loop<Channel>(s + i, d + i, n - i, Replacing, table);
}

template <int Channel>
KEYING_AVX2 void Loop8(Pixel const* s, Pixel* d, int n, bool replace, Pixel const* table)
{
    if (replace)
        Loop8<Channel, true>(s, d, n, table);
    else
        Loop8<Channel, false>(s, d, n, table);
}

} // namespace

void LumaRangePixels(Pixel const* src, Pixel* dst, int n, int channel, bool replace, Pixel const* table)
{
    switch (channel) {
    case cRenderLumaRange::eLuminosity: return Loop<cRenderLumaRange::eLuminosity>(src, dst, n, replace, table);
    case cRenderLumaRange::eAlpha: return Loop<cRenderLumaRange::eAlpha>(src, dst, n, replace, table);
    case cRenderLumaRange::eRed: return Loop<cRenderLumaRange::eRed>(src, dst, n, replace, table);
    case cRenderLumaRange::eGreen: return Loop<cRenderLumaRange::eGreen>(src, dst, n, replace, table);
    default: return Loop<cRenderLumaRange::eBlue>(src, dst, n, replace, table);
    }
}

KEYING_AVX2 void LumaRangePixelsAVX2(Pixel const* src, Pixel* dst, int n, int channel, bool replace,
                                     Pixel const* table)
{
    switch (channel) {
    case cRenderLumaRange::eLuminosity: return Loop8<cRenderLumaRange::eLuminosity>(src, dst, n, replace, table);
    case cRenderLumaRange::eAlpha: return Loop8<cRenderLumaRange::eAlpha>(src, dst, n, replace, table);
    case cRenderLumaRange::eRed: return Loop8<cRenderLumaRange::eRed>(src, dst, n, replace, table);
    case cRenderLumaRange::eGreen: return Loop8<cRenderLumaRange::eGreen>(src, dst, n, replace, table);
    default: return Loop8<cRenderLumaRange::eBlue>(src, dst, n, replace, table);
    }
}

} // namespace nFilterStack::nKeying

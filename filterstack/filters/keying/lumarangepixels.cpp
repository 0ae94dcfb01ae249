#include "filterstack/filters/keying/lumarangepixels.h"

#include "filterstack/filters/keying/lumarange.h"
#include "raster/unmultiply.h"

#include <cstdint>
#include <immintrin.h>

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

#define KEYING_AVX2 __attribute__((target("avx2")))

// c × 255 / a truncated and held at 255, with rcp = 255 / a in floats: the
// error stays below 2^-10 where the quotient is at most 255, and a quotient
// short of an integer is short by at least 1 / a, so the added 2^-10 truncates
// to the exact quotient. Larger quotients only need to stay at 255 or above.
KEYING_AVX2 inline __m256i Straight8(__m256i c, __m256 rcp)
{
    __m256 const q = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(c), rcp), _mm256_set1_ps(1.0f / 1024.0f));
    return _mm256_min_epi32(_mm256_cvttps_epi32(q), _mm256_set1_epi32(255));
}

// 255 / a in floats, alpha 0 taken as 1.
KEYING_AVX2 inline __m256 Reciprocal8(__m256i a)
{
    return _mm256_div_ps(_mm256_set1_ps(255.0f), _mm256_cvtepi32_ps(_mm256_max_epi32(a, _mm256_set1_epi32(1))));
}

template <int Channel>
KEYING_AVX2 inline __m256i Index8(__m256i a, __m256i r, __m256i g, __m256i b)
{
    if constexpr (Channel == cRenderLumaRange::eLuminosity) {
        __m256i const sum = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_mullo_epi32(r, _mm256_set1_epi32(19584)),
                             _mm256_mullo_epi32(g, _mm256_set1_epi32(38464))),
            _mm256_mullo_epi32(b, _mm256_set1_epi32(7488)));
        return _mm256_srli_epi32(sum, 16);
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

// The colour bytes of e times each pixel's alpha over 255, truncated; alpha a.
KEYING_AVX2 inline __m256i Premultiply8(__m256i e, __m256i a)
{
    __m256i const zero = _mm256_setzero_si256();
    __m256i const aa = _mm256_mullo_epi32(a, _mm256_set1_epi32(0x01010101));
    __m256i const one = _mm256_set1_epi16(1);
    auto half = [&](__m256i x, __m256i w) KEYING_AVX2 {
        __m256i const v = _mm256_mullo_epi16(x, w);
        // v / 255 truncated, exact for v up to 65025.
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8);
    };
    __m256i const lo = half(_mm256_unpacklo_epi8(e, zero), _mm256_unpacklo_epi8(aa, zero));
    __m256i const hi = half(_mm256_unpackhi_epi8(e, zero), _mm256_unpackhi_epi8(aa, zero));
    __m256i const colour = _mm256_andnot_si256(_mm256_set1_epi32(0xFF), _mm256_packus_epi16(lo, hi));
    return _mm256_or_si256(colour, a);
}

// Blocks of pixels: the indices eight at a time, the samples read one by one
// (cheaper here than gathers), the results eight at a time.
template <int Channel, bool Replacing>
KEYING_AVX2 void Loop8(Pixel const* s, Pixel* d, int n, Pixel const* table)
{
    constexpr int kBlock = 256;
    alignas(32) std::uint32_t index[kBlock];
    alignas(32) Pixel sample[kBlock];
    __m256i const ff = _mm256_set1_epi32(0xFF);
    __m256i const zero = _mm256_setzero_si256();
    int i = 0;
    while (n - i >= 8) {
        int const m = n - i < kBlock ? (n - i) & ~7 : kBlock;
        Pixel const* bs = s + i;
        for (int j = 0; j < m; j += 8) {
            __m256i const p = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(bs + j));
            __m256i const a = _mm256_and_si256(p, ff);
            __m256i r = _mm256_and_si256(_mm256_srli_epi32(p, 8), ff);
            __m256i g = _mm256_and_si256(_mm256_srli_epi32(p, 16), ff);
            __m256i b = _mm256_srli_epi32(p, 24);
            __m256i k;
            if constexpr (Replacing) {
                // Alpha 0 reads sample 0.
                k = _mm256_andnot_si256(_mm256_cmpeq_epi32(a, zero), Index8<Channel>(a, r, g, b));
            } else {
                if constexpr (Channel != cRenderLumaRange::eAlpha) {
                    // The factor of alpha 255 leaves a byte as it is.
                    __m256 const rcp = Reciprocal8(a);
                    r = Straight8(r, rcp);
                    g = Straight8(g, rcp);
                    b = Straight8(b, rcp);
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
            for (int j = 0; j < m; ++j)
                sample[j] = table[index[j]];
            for (int j = 0; j < m; j += 8) {
                __m256i const a = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(bs + j)), ff);
                __m256i const e = _mm256_load_si256(reinterpret_cast<__m256i const*>(sample + j));
                // Alpha 0 comes out as 0 from the premultiplication.
                __m256i const out = _mm256_blendv_epi8(Premultiply8(e, a), e, _mm256_cmpeq_epi32(a, ff));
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

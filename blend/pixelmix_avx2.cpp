#include "blend/pixelmix_avx2.h"

#include <cstdint>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace nPixelMixAvx2 {

#if defined(__AVX2__)

namespace {

typedef std::uint16_t U16 __attribute__((vector_size(32)));
typedef std::int16_t I16 __attribute__((vector_size(32)));

inline U16 Splat(unsigned x) { return U16{} + std::uint16_t(x); }
inline U16 AlphaOf(U16 v) { return (U16)_mm256_shufflehi_epi16(_mm256_shufflelo_epi16((__m256i)v, 0), 0); }
inline U16 Select(I16 mask, U16 a, U16 b) { return (U16)((mask & (I16)a) | (~mask & (I16)b)); }
inline U16 Div255(U16 v)
{
    U16 t = v + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace

bool Built()
{
    return true;
}

int MixTripleRow(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int n, unsigned d)
{
    const bool full = d > 254;
    const U16 vd = Splat(d), byteMask = Splat(255);
    auto mix = [full, vd, byteMask](U16 p, U16 m, U16 t) {
        const U16 ta = AlphaOf(t);
        U16 u;
        if (full)
            u = Select(ta == 0, m, t + Div255(m * (255 - ta)));
        else
            u = Select(ta == 0, Div255(m * vd), t + Div255(m * (((255 - ta) * vd) >> 8)));
        u &= byteMask;
        const U16 ua = AlphaOf(u);
        const U16 r = Select(ua == 0, p, u + Div255(p * (255 - ua)));
        return Select(ta == 255, t, r);
    };
    const __m256i z = _mm256_setzero_si256(), mask = (__m256i)byteMask, alphas = _mm256_set1_epi32(0xff);
    auto load = [](const Pixel* q) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)); };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i m = load(middle + i), t = load(top + i);
        // Where the middle and the top are transparent the bottom shows as it is; where the
        // top is opaque, the top.
        const __m256i mt = _mm256_or_si256(m, t);
        if (_mm256_testz_si256(mt, mt)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), load(bottom + i));
            continue;
        }
        if (_mm256_testc_si256(t, alphas)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), t);
            continue;
        }
        const __m256i p = load(bottom + i);
        const U16 lo = mix((U16)_mm256_unpacklo_epi8(p, z), (U16)_mm256_unpacklo_epi8(m, z), (U16)_mm256_unpacklo_epi8(t, z));
        const U16 hi = mix((U16)_mm256_unpackhi_epi8(p, z), (U16)_mm256_unpackhi_epi8(m, z), (U16)_mm256_unpackhi_epi8(t, z));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_packus_epi16(_mm256_and_si256((__m256i)lo, mask), _mm256_and_si256((__m256i)hi, mask)));
    }
    return i;
}

int FastBlendRow(const Pixel* bottom, const Pixel* top, Pixel* out, int n)
{
    auto over = [](U16 t, U16 b) {
        const U16 ta = AlphaOf(t);
        return Select(ta == 0, b, t + (((255 - ta) * b) >> 8));
    };
    const __m256i z = _mm256_setzero_si256(), mask = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
        const U16 lo = over((U16)_mm256_unpacklo_epi8(t, z), (U16)_mm256_unpacklo_epi8(b, z));
        const U16 hi = over((U16)_mm256_unpackhi_epi8(t, z), (U16)_mm256_unpackhi_epi8(b, z));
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

int MixTripleRow(const Pixel*, const Pixel*, const Pixel*, Pixel*, int, unsigned)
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

#include "filterstack/filters/stylize/kaleidoscopespan.h"

#include "blend/rowisa.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nFilterStack::nKaleidoscope {

namespace {

inline void ReadOne(RGBABlock const* source, cSpanMap const& map, Pixel* out, int x)
{
    double const d = x + 0.5 - map.centreX;
    out[x] = ReadSubPixel(source, map.xx * d + map.bx, map.yx * d + map.by);
}

#if defined(__x86_64__)

#define KALEIDOSCOPE_AVX2 [[gnu::target("avx2")]]

// One channel of four points from their neighbours' bytes, each held as
// 2^52 + byte: the differences of such doubles are exact, so the bilinear mix
// with the bias, truncated, takes the steps and roundings of the single read.
KALEIDOSCOPE_AVX2 inline __m128i Mix4(__m256d a, __m256d b, __m256d c, __m256d d, __m256d magic, __m256d fx,
                                      __m256d fy, __m256d bias)
{
    __m256d const across = _mm256_add_pd(_mm256_sub_pd(a, magic), _mm256_mul_pd(fx, _mm256_sub_pd(b, a)));
    __m256d const cross = _mm256_add_pd(_mm256_sub_pd(_mm256_sub_pd(a, b), c), d);
    __m256d const down = _mm256_add_pd(_mm256_sub_pd(c, a), _mm256_mul_pd(fx, cross));
    __m256d const sum = _mm256_add_pd(_mm256_add_pd(across, _mm256_mul_pd(fy, down)), bias);
    return _mm256_cvttpd_epi32(sum);
}

KALEIDOSCOPE_AVX2 inline __m256d Biased(__m256i pixels, __m256i pick, __m256i magicBits)
{
    return _mm256_castsi256_pd(_mm256_or_si256(_mm256_shuffle_epi8(pixels, pick), magicBits));
}

KALEIDOSCOPE_AVX2 inline __m128i Channel(__m256i top, __m256i bottom, __m256i left, __m256i right, __m256i magicBits,
                                         __m256d fx, __m256d fy, __m256d bias)
{
    return Mix4(Biased(top, left, magicBits), Biased(top, right, magicBits), Biased(bottom, left, magicBits),
                Biased(bottom, right, magicBits), _mm256_castsi256_pd(magicBits), fx, fy, bias);
}

// Byte c (left neighbour) or 4 + c (right) of each 64-bit lane moved to the
// lane's low byte, the rest zero.
KALEIDOSCOPE_AVX2 inline __m256i Pick(int byte)
{
    char const z = char(0x80);
    return _mm256_setr_epi8(char(byte), z, z, z, z, z, z, z, char(8 + byte), z, z, z, z, z, z, z, char(byte), z, z,
                            z, z, z, z, z, char(8 + byte), z, z, z, z, z, z, z);
}

KALEIDOSCOPE_AVX2 void ReadSpanAVX2(RGBABlock const* source, cSpanMap const& map, Pixel* out, int first, int end)
{
    int const w = source->width, h = source->height;
    Pixel const* const pixels = source->pixels;
    __m256d const half = _mm256_set1_pd(0.5), centre = _mm256_set1_pd(map.centreX);
    __m256d const xx = _mm256_set1_pd(map.xx), bx = _mm256_set1_pd(map.bx);
    __m256d const yx = _mm256_set1_pd(map.yx), by = _mm256_set1_pd(map.by);
    __m256d const zero = _mm256_setzero_pd(), minusOne = _mm256_set1_pd(-1.0);
    __m256d const wide = _mm256_set1_pd(double(w)), high = _mm256_set1_pd(double(h));
    // Points whose four neighbours all lie inside.
    __m256d const lastX = _mm256_set1_pd(double(w - 1)), lastY = _mm256_set1_pd(double(h - 1));
    __m128i const stride = _mm_set1_epi32(w), steps = _mm_setr_epi32(0, 1, 2, 3);
    __m128i const byteMask = _mm_set1_epi32(0xff);
    __m256i const pickLeft[4] = {Pick(0), Pick(1), Pick(2), Pick(3)};
    __m256i const pickRight[4] = {Pick(4), Pick(5), Pick(6), Pick(7)};
    __m256i const magicBits = _mm256_set1_epi64x(0x4330000000000000LL);
    __m256d const bias = _mm256_set1_pd(1e-5);
    int x = first;
    for (; x + 4 <= end; x += 4) {
        __m256d const column = _mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(x), steps));
        __m256d const d = _mm256_sub_pd(_mm256_add_pd(column, half), centre);
        __m256d const sx = _mm256_add_pd(_mm256_mul_pd(xx, d), bx);
        __m256d const sy = _mm256_add_pd(_mm256_mul_pd(yx, d), by);
        __m256d const xp = _mm256_sub_pd(sx, half), yp = _mm256_sub_pd(sy, half);
        __m256d const inside = _mm256_and_pd(
            _mm256_and_pd(_mm256_cmp_pd(xp, zero, _CMP_GE_OQ), _mm256_cmp_pd(xp, lastX, _CMP_LT_OQ)),
            _mm256_and_pd(_mm256_cmp_pd(yp, zero, _CMP_GE_OQ), _mm256_cmp_pd(yp, lastY, _CMP_LT_OQ)));
        if (_mm256_movemask_pd(inside) != 0xf) {
            __m256d const outside = _mm256_or_pd(
                _mm256_or_pd(_mm256_cmp_pd(xp, minusOne, _CMP_NGT_UQ), _mm256_cmp_pd(xp, wide, _CMP_NLT_UQ)),
                _mm256_or_pd(_mm256_cmp_pd(yp, minusOne, _CMP_NGT_UQ), _mm256_cmp_pd(yp, high, _CMP_NLT_UQ)));
            if (_mm256_movemask_pd(outside) == 0xf) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_setzero_si128());
            } else {
                alignas(32) double px[4], py[4];
                _mm256_store_pd(px, sx);
                _mm256_store_pd(py, sy);
                for (int k = 0; k < 4; ++k)
                    out[x + k] = ReadSubPixel(source, px[k], py[k]);
            }
            continue;
        }
        __m256d const left = _mm256_floor_pd(xp), top = _mm256_floor_pd(yp);
        __m256d const fx = _mm256_sub_pd(xp, left), fy = _mm256_sub_pd(yp, top);
        __m128i const i = _mm256_cvttpd_epi32(left), j = _mm256_cvttpd_epi32(top);
        // Each point's two neighbours on a row are one 64-bit lane.
        alignas(16) int at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(_mm_mullo_epi32(j, stride), i));
        std::uint64_t upper[4], lower[4];
        for (int k = 0; k < 4; ++k) {
            std::memcpy(&upper[k], pixels + at[k], 8);
            std::memcpy(&lower[k], pixels + at[k] + w, 8);
        }
        __m256i const top2 =
            _mm256_setr_epi64x((long long)upper[0], (long long)upper[1], (long long)upper[2], (long long)upper[3]);
        __m256i const bottom2 =
            _mm256_setr_epi64x((long long)lower[0], (long long)lower[1], (long long)lower[2], (long long)lower[3]);
        __m128i const alpha = Channel(top2, bottom2, pickLeft[0], pickRight[0], magicBits, fx, fy, bias);
        __m128i const red = Channel(top2, bottom2, pickLeft[1], pickRight[1], magicBits, fx, fy, bias);
        __m128i const green = Channel(top2, bottom2, pickLeft[2], pickRight[2], magicBits, fx, fy, bias);
        __m128i const blue = Channel(top2, bottom2, pickLeft[3], pickRight[3], magicBits, fx, fy, bias);
        __m128i pixel = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(alpha, byteMask), _mm_slli_epi32(_mm_and_si128(red, byteMask), 8)),
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(green, byteMask), 16), _mm_slli_epi32(blue, 24)));
        // An alpha of 0 gives the transparent pixel.
        pixel = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()), pixel);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), pixel);
    }
    for (; x < end; ++x)
        ReadOne(source, map, out, x);
}

#undef KALEIDOSCOPE_AVX2

#endif

} // namespace

void ReadSpanPlain(RGBABlock const* source, cSpanMap const& map, Pixel* out, int first, int end)
{
    for (int x = first; x < end; ++x)
        ReadOne(source, map, out, x);
}

void ReadSpan(RGBABlock const* source, cSpanMap const& map, Pixel* out, int first, int end)
{
#if defined(__x86_64__)
    // The gathers index pixels with 32 bits.
    if (nRowIsa::Level() == nRowIsa::kAVX2 &&
        (long long)source->width * (long long)(source->height + 1) < (long long)INT_MAX) {
        ReadSpanAVX2(source, map, out, first, end);
        return;
    }
#endif
    ReadSpanPlain(source, map, out, first, end);
}

} // namespace nFilterStack::nKaleidoscope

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

// Byte c of each 32-bit lane moved to the lane's low byte, the rest zero.
KALEIDOSCOPE_AVX2 inline __m256i Pick32(int c)
{
    char const z = char(0x80), b = char(c);
    return _mm256_setr_epi8(b, z, z, z, char(4 + c), z, z, z, char(8 + c), z, z, z, char(12 + c), z, z, z, b, z, z,
                            z, char(4 + c), z, z, z, char(8 + c), z, z, z, char(12 + c), z, z, z);
}

// A span's source and the vectors its reads use, set once.
struct cSpanSteps {
    RGBABlock const* source;
    int w, h;
    __m256d half, centre, xx, bx, yx, by, zero, minusOne, wide, high, lastX, lastY, bias;
    __m256i pickLeft[4], pickRight[4], magicBits;
    __m256i pick32[4], floatBits;
    __m256 biasF, absF, slack, bound;
};

// Four points of the span: their source positions and whether all four
// neighbours of each lie inside.
struct cFour {
    __m256d sx, sy, xp, yp;
    bool inside;
};

KALEIDOSCOPE_AVX2 inline cFour Locate(cSpanSteps const& k, __m256d column)
{
    cFour f;
    __m256d const d = _mm256_sub_pd(column, k.centre);
    f.sx = _mm256_add_pd(_mm256_mul_pd(k.xx, d), k.bx);
    f.sy = _mm256_add_pd(_mm256_mul_pd(k.yx, d), k.by);
    f.xp = _mm256_sub_pd(f.sx, k.half);
    f.yp = _mm256_sub_pd(f.sy, k.half);
    __m256d const inside = _mm256_and_pd(
        _mm256_and_pd(_mm256_cmp_pd(f.xp, k.zero, _CMP_GE_OQ), _mm256_cmp_pd(f.xp, k.lastX, _CMP_LT_OQ)),
        _mm256_and_pd(_mm256_cmp_pd(f.yp, k.zero, _CMP_GE_OQ), _mm256_cmp_pd(f.yp, k.lastY, _CMP_LT_OQ)));
    f.inside = _mm256_movemask_pd(inside) == 0xf;
    return f;
}

// The first neighbour of each point as an index into the source.
KALEIDOSCOPE_AVX2 inline __m128i Corner(cSpanSteps const& k, __m256d left, __m256d top)
{
    return _mm_add_epi32(_mm_mullo_epi32(_mm256_cvttpd_epi32(top), _mm_set1_epi32(k.w)), _mm256_cvttpd_epi32(left));
}

// Four points read one by one in double precision, as the single reads.
KALEIDOSCOPE_AVX2 inline void Four(cSpanSteps const& k, cFour const& f, Pixel* out)
{
    if (!f.inside) {
        __m256d const outside = _mm256_or_pd(
            _mm256_or_pd(_mm256_cmp_pd(f.xp, k.minusOne, _CMP_NGT_UQ), _mm256_cmp_pd(f.xp, k.wide, _CMP_NLT_UQ)),
            _mm256_or_pd(_mm256_cmp_pd(f.yp, k.minusOne, _CMP_NGT_UQ), _mm256_cmp_pd(f.yp, k.high, _CMP_NLT_UQ)));
        if (_mm256_movemask_pd(outside) == 0xf) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_setzero_si128());
        } else {
            alignas(32) double px[4], py[4];
            _mm256_store_pd(px, f.sx);
            _mm256_store_pd(py, f.sy);
            for (int i = 0; i < 4; ++i)
                out[i] = ReadSubPixel(k.source, px[i], py[i]);
        }
        return;
    }
    __m256d const left = _mm256_floor_pd(f.xp), top = _mm256_floor_pd(f.yp);
    __m256d const fx = _mm256_sub_pd(f.xp, left), fy = _mm256_sub_pd(f.yp, top);
    // Each point's two neighbours on a row are one 64-bit lane.
    alignas(16) int at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), Corner(k, left, top));
    Pixel const* const pixels = k.source->pixels;
    std::uint64_t upper[4], lower[4];
    for (int i = 0; i < 4; ++i) {
        std::memcpy(&upper[i], pixels + at[i], 8);
        std::memcpy(&lower[i], pixels + at[i] + k.w, 8);
    }
    __m256i const top2 =
        _mm256_setr_epi64x((long long)upper[0], (long long)upper[1], (long long)upper[2], (long long)upper[3]);
    __m256i const bottom2 =
        _mm256_setr_epi64x((long long)lower[0], (long long)lower[1], (long long)lower[2], (long long)lower[3]);
    __m128i const byteMask = _mm_set1_epi32(0xff);
    __m128i const alpha = Channel(top2, bottom2, k.pickLeft[0], k.pickRight[0], k.magicBits, fx, fy, k.bias);
    __m128i const red = Channel(top2, bottom2, k.pickLeft[1], k.pickRight[1], k.magicBits, fx, fy, k.bias);
    __m128i const green = Channel(top2, bottom2, k.pickLeft[2], k.pickRight[2], k.magicBits, fx, fy, k.bias);
    __m128i const blue = Channel(top2, bottom2, k.pickLeft[3], k.pickRight[3], k.magicBits, fx, fy, k.bias);
    __m128i pixel = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(alpha, byteMask), _mm_slli_epi32(_mm_and_si128(red, byteMask), 8)),
        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(green, byteMask), 16), _mm_slli_epi32(blue, 24)));
    // An alpha of 0 gives the transparent pixel.
    pixel = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()), pixel);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixel);
}

// One channel of eight points in single precision, each byte held as 2^23 +
// byte so that the differences are exact. The mix gives the byte as the double
// read does wherever the float's error bound keeps the sum clear of the whole
// number it is truncated at; lanes where it does not are cleared in sure.
KALEIDOSCOPE_AVX2 inline __m256i ChannelF(cSpanSteps const& k, __m256i p00, __m256i p10, __m256i p01, __m256i p11,
                                          int c, __m256 fx, __m256 fy, __m256 scale, __m256& sure)
{
    __m256i const pick = k.pick32[c];
    __m256 const a = _mm256_castsi256_ps(_mm256_or_si256(_mm256_shuffle_epi8(p00, pick), k.floatBits));
    __m256 const b = _mm256_castsi256_ps(_mm256_or_si256(_mm256_shuffle_epi8(p10, pick), k.floatBits));
    __m256 const cc = _mm256_castsi256_ps(_mm256_or_si256(_mm256_shuffle_epi8(p01, pick), k.floatBits));
    __m256 const d = _mm256_castsi256_ps(_mm256_or_si256(_mm256_shuffle_epi8(p11, pick), k.floatBits));
    __m256 const across = _mm256_sub_ps(b, a), down0 = _mm256_sub_ps(cc, a);
    __m256 const cross = _mm256_sub_ps(_mm256_sub_ps(d, cc), across);
    __m256 const down = _mm256_add_ps(down0, _mm256_mul_ps(fx, cross));
    // The mix less the first neighbour, and the whole number nearest to it.
    __m256 const mix = _mm256_add_ps(_mm256_mul_ps(fx, across), _mm256_mul_ps(fy, down));
    __m256 const whole = _mm256_round_ps(mix, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m256 const rest = _mm256_add_ps(_mm256_sub_ps(mix, whole), k.biasF);
    __m256 const size = _mm256_add_ps(_mm256_add_ps(_mm256_and_ps(across, k.absF), _mm256_and_ps(down0, k.absF)),
                                      _mm256_and_ps(cross, k.absF));
    __m256 const error = _mm256_add_ps(_mm256_mul_ps(size, scale), k.slack);
    sure = _mm256_and_ps(sure, _mm256_cmp_ps(_mm256_and_ps(rest, k.absF), error, _CMP_GT_OQ));
    // 2^23 + the byte, one less where the rest is below 0.
    __m256i const bits = _mm256_castps_si256(_mm256_add_ps(a, whole));
    return _mm256_and_si256(_mm256_add_epi32(bits, _mm256_srai_epi32(_mm256_castps_si256(rest), 31)),
                            _mm256_set1_epi32(0xff));
}

KALEIDOSCOPE_AVX2 inline __m256 Lanes(std::uint64_t const* q, int i, int j, int m, int n)
{
    return _mm256_castsi256_ps(_mm256_setr_epi64x((long long)q[i], (long long)q[j], (long long)q[m], (long long)q[n]));
}

// Eight points whose neighbours all lie inside; false where a lane's float
// result is not sure, and nothing is written then.
KALEIDOSCOPE_AVX2 inline bool Eight(cSpanSteps const& k, cFour const& f0, cFour const& f1, Pixel* out)
{
    __m256d const left0 = _mm256_floor_pd(f0.xp), top0 = _mm256_floor_pd(f0.yp);
    __m256d const left1 = _mm256_floor_pd(f1.xp), top1 = _mm256_floor_pd(f1.yp);
    __m256 const fx = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(f1.xp, left1)),
                                      _mm256_cvtpd_ps(_mm256_sub_pd(f0.xp, left0)));
    __m256 const fy = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(f1.yp, top1)),
                                      _mm256_cvtpd_ps(_mm256_sub_pd(f0.yp, top0)));
    alignas(32) int at[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), Corner(k, left0, top0));
    _mm_store_si128(reinterpret_cast<__m128i*>(at + 4), Corner(k, left1, top1));
    Pixel const* const pixels = k.source->pixels;
    std::uint64_t upper[8], lower[8];
    for (int i = 0; i < 8; ++i) {
        std::memcpy(&upper[i], pixels + at[i], 8);
        std::memcpy(&lower[i], pixels + at[i] + k.w, 8);
    }
    // Points 0, 1, 4, 5 and 2, 3, 6, 7: the even and odd words of the two
    // then give the left and right neighbours of points 0 … 7 in order.
    __m256 const u0 = Lanes(upper, 0, 1, 4, 5), u1 = Lanes(upper, 2, 3, 6, 7);
    __m256 const l0 = Lanes(lower, 0, 1, 4, 5), l1 = Lanes(lower, 2, 3, 6, 7);
    __m256i const p00 = _mm256_castps_si256(_mm256_shuffle_ps(u0, u1, 0x88));
    __m256i const p10 = _mm256_castps_si256(_mm256_shuffle_ps(u0, u1, 0xdd));
    __m256i const p01 = _mm256_castps_si256(_mm256_shuffle_ps(l0, l1, 0x88));
    __m256i const p11 = _mm256_castps_si256(_mm256_shuffle_ps(l0, l1, 0xdd));
    __m256 const scale = _mm256_mul_ps(_mm256_add_ps(fx, fy), k.bound);
    __m256 sure = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    __m256i const alpha = ChannelF(k, p00, p10, p01, p11, 0, fx, fy, scale, sure);
    __m256i const red = ChannelF(k, p00, p10, p01, p11, 1, fx, fy, scale, sure);
    __m256i const green = ChannelF(k, p00, p10, p01, p11, 2, fx, fy, scale, sure);
    __m256i const blue = ChannelF(k, p00, p10, p01, p11, 3, fx, fy, scale, sure);
    if (_mm256_movemask_ps(sure) != 0xff)
        return false;
    __m256i pixel = _mm256_or_si256(_mm256_or_si256(alpha, _mm256_slli_epi32(red, 8)),
                                    _mm256_or_si256(_mm256_slli_epi32(green, 16), _mm256_slli_epi32(blue, 24)));
    pixel = _mm256_andnot_si256(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256()), pixel);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixel);
    return true;
}

KALEIDOSCOPE_AVX2 void ReadSpanAVX2(RGBABlock const* source, cSpanMap const& map, Pixel* out, int first, int end)
{
    cSpanSteps k;
    k.source = source;
    k.w = source->width;
    k.h = source->height;
    k.half = _mm256_set1_pd(0.5);
    k.centre = _mm256_set1_pd(map.centreX);
    k.xx = _mm256_set1_pd(map.xx);
    k.bx = _mm256_set1_pd(map.bx);
    k.yx = _mm256_set1_pd(map.yx);
    k.by = _mm256_set1_pd(map.by);
    k.zero = _mm256_setzero_pd();
    k.minusOne = _mm256_set1_pd(-1.0);
    k.wide = _mm256_set1_pd(double(k.w));
    k.high = _mm256_set1_pd(double(k.h));
    k.lastX = _mm256_set1_pd(double(k.w - 1));
    k.lastY = _mm256_set1_pd(double(k.h - 1));
    k.bias = _mm256_set1_pd(1e-5);
    for (int c = 0; c < 4; ++c) {
        k.pickLeft[c] = Pick(c);
        k.pickRight[c] = Pick(4 + c);
        k.pick32[c] = Pick32(c);
    }
    k.magicBits = _mm256_set1_epi64x(0x4330000000000000LL);
    k.floatBits = _mm256_set1_epi32(0x4b000000);
    k.biasF = _mm256_set1_ps(1e-5f);
    k.absF = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    // The float mix is off the exact one by at most 4.01 · 2^-24 · (fx + fy)
    // · size; the rounding of the rest, the bias in float and the double
    // read's own roundings stay below 3.2e-8.
    k.bound = _mm256_set1_ps(4.5f / 16777216.0f);
    k.slack = _mm256_set1_ps(4e-8f);
    // x + 0.5 for four columns, exact.
    __m256d column = _mm256_add_pd(_mm256_set1_pd(first + 0.5), _mm256_setr_pd(0.0, 1.0, 2.0, 3.0));
    __m256d const four = _mm256_set1_pd(4.0);
    int x = first;
    for (; x + 8 <= end; x += 8) {
        cFour const f0 = Locate(k, column);
        column = _mm256_add_pd(column, four);
        cFour const f1 = Locate(k, column);
        column = _mm256_add_pd(column, four);
        if (f0.inside && f1.inside && Eight(k, f0, f1, out + x))
            continue;
        Four(k, f0, out + x);
        Four(k, f1, out + x + 4);
    }
    if (x + 4 <= end) {
        Four(k, Locate(k, column), out + x);
        x += 4;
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

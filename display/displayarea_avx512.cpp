#include "display/displayarea_avx512.h"
#include "display/bilinearrun.h"

#include <algorithm>
#include <atomic>

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__) && defined(__AVX512VBMI__)
#define VELMORA_DISPLAY_AVX512 1
#include <immintrin.h>
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif

namespace nDisplayAvx512 {

namespace {

std::atomic<bool>& Switch()
{
    static std::atomic<bool> on{true};
    return on;
}

} // namespace

bool Enabled()
{
    return Switch().load(std::memory_order_relaxed);
}

void SetEnabled(bool enabled)
{
    Switch().store(enabled, std::memory_order_relaxed);
}

#if defined(VELMORA_DISPLAY_AVX512)

namespace {

// (a * (256 - f) + b * f + 128) >> 8 for bytes a and b held in 16-bit lanes, f (0 ... 256)
// per lane: a + floor(((b - a) * f + 128) / 256), the second term exact from the rounding
// multiply of (b - a) * 128 and f. With kScaled, the lanes hold f * 128 instead (f below 256).
template <bool kScaled>
inline __m512i Mix(__m512i a, __m512i b, __m512i f)
{
    const __m512i d = _mm512_sub_epi16(b, a);
    return _mm512_add_epi16(a, _mm512_mulhrs_epi16(kScaled ? d : _mm512_slli_epi16(d, 7), f));
}

// The pixel pairs at p + o[0] ... p + o[7] as eight 64-bit lanes.
inline __m512i Pairs(Pixel const* p, std::int32_t const* o)
{
    auto two = [p, o](int k) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(p + o[k]));
        return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(a), reinterpret_cast<double const*>(p + o[k + 1])));
    };
    const __m256i lo = _mm256_inserti128_si256(_mm256_castsi128_si256(two(0)), two(2), 1);
    const __m256i hi = _mm256_inserti128_si256(_mm256_castsi128_si256(two(4)), two(6), 1);
    return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
}

// The offsets and the weights (0 ... 256; scaled by 128 with kInside) of sixteen positions
// (x, y) in 1/256 steps after rounding (0.5 up): each kept within the picture unless kInside
// says that none needs it.
template <bool kInside>
inline void Place(__m512i x, __m512i y, __m512i maxX, __m512i maxY, __m512i topX, __m512i topY, __m512i width,
                  std::int32_t* offset, std::int32_t* wx, std::int32_t* wy)
{
    const __m512i r128 = _mm512_set1_epi32(128), zero = _mm512_setzero_si512();
    __m512i sx = _mm512_srai_epi32(_mm512_add_epi32(x, r128), 8), sy = _mm512_srai_epi32(_mm512_add_epi32(y, r128), 8);
    __m512i ix, iy;
    if (kInside) {
        ix = _mm512_srli_epi32(sx, 8);
        iy = _mm512_srli_epi32(sy, 8);
        // The weights lie below 256: scaled by 128 here rather than in each mix.
        const __m512i frac = _mm512_set1_epi32(255);
        sx = _mm512_slli_epi32(_mm512_and_si512(sx, frac), 7);
        sy = _mm512_slli_epi32(_mm512_and_si512(sy, frac), 7);
    } else {
        sx = _mm512_min_epi32(_mm512_max_epi32(sx, zero), maxX);
        sy = _mm512_min_epi32(_mm512_max_epi32(sy, zero), maxY);
        ix = _mm512_min_epi32(_mm512_srli_epi32(sx, 8), topX);
        iy = _mm512_min_epi32(_mm512_srli_epi32(sy, 8), topY);
        sx = _mm512_sub_epi32(sx, _mm512_slli_epi32(ix, 8));
        sy = _mm512_sub_epi32(sy, _mm512_slli_epi32(iy, 8));
    }
    _mm512_store_si512(offset, _mm512_add_epi32(_mm512_mullo_epi32(iy, width), ix));
    _mm512_store_si512(wx, sx);
    _mm512_store_si512(wy, sy);
}

// n <= 64 samples: first the offsets and weights of the positions stepped from (X, Y) by
// (DX, DY) in 16.16, sixteen at a time (filled up to a multiple of sixteen); then eight
// pixels at a time, their top and bottom pairs loaded into one vector each, the four
// neighbours' channels spread into 16-bit lanes by byte permutes (pixel j in 64-bit lane j),
// mixed down the columns and then across.
template <bool kInside>
void Samples(Pixel const* source, int stride, int lastX, int lastY, int X, int Y, int DX, int DY, Pixel* out, int n)
{
    alignas(64) std::int32_t offset[64], wxs[64], wys[64];
    {
        const __m512i step = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m512i dx = _mm512_set1_epi32(DX), dy = _mm512_set1_epi32(DY);
        const __m512i maxX = _mm512_set1_epi32(lastX * 256), maxY = _mm512_set1_epi32(lastY * 256);
        const __m512i topX = _mm512_set1_epi32(lastX - 1), topY = _mm512_set1_epi32(lastY - 1);
        const __m512i width = _mm512_set1_epi32(stride);
        // The positions wrap as the plain loop's int arithmetic.
        __m512i x = _mm512_add_epi32(_mm512_set1_epi32(X), _mm512_mullo_epi32(step, dx));
        __m512i y = _mm512_add_epi32(_mm512_set1_epi32(Y), _mm512_mullo_epi32(step, dy));
        const __m512i dx16 = _mm512_slli_epi32(dx, 4), dy16 = _mm512_slli_epi32(dy, 4);
        for (int j = 0; j < n; j += 16) {
            Place<kInside>(x, y, maxX, maxY, topX, topY, width, offset + j, wxs + j, wys + j);
            x = _mm512_add_epi32(x, dx16);
            y = _mm512_add_epi32(y, dy16);
        }
    }
    // Word 4j + c of the left (right) neighbours: byte c of pair j's first (second) pixel;
    // the odd bytes are zeroed.
    const __m512i left = _mm512_set_epi64(0x003b003a00390038, 0x0033003200310030, 0x002b002a00290028,
                                          0x0023002200210020, 0x001b001a00190018, 0x0013001200110010,
                                          0x000b000a00090008, 0x0003000200010000);
    const __m512i right = _mm512_add_epi16(left, _mm512_set1_epi16(4));
    const __mmask64 evenBytes = 0x5555555555555555ull;
    // Each pixel's weight into the four words of its 64-bit lane.
    const __m512i spread = _mm512_set_epi64(0x000e000e000e000e, 0x000c000c000c000c, 0x000a000a000a000a,
                                            0x0008000800080008, 0x0006000600060006, 0x0004000400040004,
                                            0x0002000200020002, 0x0000000000000000);
    // The low bytes of the 32 words.
    const __m512i pack = _mm512_set_epi64(0, 0, 0, 0, 0x3e3c3a3836343230, 0x2e2c2a2826242220,
                                          0x1e1c1a1816141210, 0x0e0c0a0806040200);
    for (int j = 0; j < n; j += 8) {
        std::int32_t const* o = offset + j;
        const __m512i top = Pairs(source, o), bottom = Pairs(source + stride, o);
        // Each weight spread over its pixel's four channels.
        auto weights = [&spread](std::int32_t const* w) {
            const __m256i eight = _mm256_load_si256(reinterpret_cast<__m256i const*>(w));
            return _mm512_permutexvar_epi16(spread, _mm512_zextsi256_si512(eight));
        };
        const __m512i wy = weights(wys + j), wx = weights(wxs + j);
        const __m512i l = Mix<kInside>(_mm512_maskz_permutexvar_epi8(evenBytes, left, top),
                                       _mm512_maskz_permutexvar_epi8(evenBytes, left, bottom), wy);
        const __m512i r = Mix<kInside>(_mm512_maskz_permutexvar_epi8(evenBytes, right, top),
                                       _mm512_maskz_permutexvar_epi8(evenBytes, right, bottom), wy);
        const __m256i v = _mm512_castsi512_si256(_mm512_permutexvar_epi8(pack, Mix<kInside>(l, r, wx)));
        if (j + 8 <= n)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), v);
        else
            _mm256_mask_storeu_epi32(out + j, __mmask8((1u << (n - j)) - 1), v);
    }
}

} // namespace

bool Available()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    }();
    return has;
}

void BilinearRun(Pixel const* source, int stride, int lastX, int lastY, int X, int Y, int DX, int DY, Pixel* out,
                 int n)
{
    n = n < 64 ? n : 64;
    if (n < 1)
        return;
    if (BilinearRunWithin(X, Y, DX, DY, lastX, lastY, n))
        Samples<true>(source, stride, lastX, lastY, X, Y, DX, DY, out, n);
    else
        Samples<false>(source, stride, lastX, lastY, X, Y, DX, DY, out, n);
}

#else

bool Available()
{
    return false;
}

void BilinearRun(Pixel const*, int, int, int, int, int, int, int, Pixel*, int) {}

#endif

} // namespace nDisplayAvx512

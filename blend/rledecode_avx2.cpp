#include "blend/rledecode_avx2.h"
#include "blend/rlewalk.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace nRleAvx2 {

namespace {

// Four pixels as sixteen 16-bit lanes, alpha first in each group of four.
inline __m256i Widen(const void* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(static_cast<const __m128i*>(p)));
}

inline __m256i AlphaOf(__m256i v)
{
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0), 0);
}

// (v + 128 + ((v + 128) >> 8)) >> 8 in 16-bit lanes (v <= 255 * 255), taken as
// ((v + 128) * 257) >> 16, which is the same number.
inline __m256i Div255(__m256i v)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// mask ? a : b, per lane.
inline __m256i Select(__m256i mask, __m256i a, __m256i b)
{
    return _mm256_blendv_epi8(b, a, mask);
}

// s over d at full strength (OverFull).
inline __m256i OverFull(__m256i s, __m256i d)
{
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i sa = AlphaOf(s);
    const __m256i r = _mm256_add_epi16(s, Div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, sa))));
    const __m256i keepS = _mm256_or_si256(_mm256_cmpeq_epi16(sa, full), _mm256_cmpeq_epi16(AlphaOf(d), zero));
    return Select(_mm256_cmpeq_epi16(sa, zero), d, Select(keepS, s, r));
}

// s at a density below 255 over d (OverScaled).
inline __m256i OverScaled(__m256i s, __m256i d, __m256i density)
{
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i scaled = _mm256_srli_epi16(_mm256_mullo_epi16(s, density), 8);
    const __m256i a = AlphaOf(scaled);
    const __m256i r = _mm256_add_epi16(scaled, Div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
    return Select(_mm256_cmpeq_epi16(a, zero), d, Select(_mm256_cmpeq_epi16(AlphaOf(d), zero), scaled, r));
}

inline void Store8(Pixel* p, __m256i lo, __m256i hi)
{
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xd8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), packed);
}

// d[i] = over(s[i], d[i]) for m pixels, s from (unaligned) packed bytes, or one pixel
// repeated when repeat. The last partial group goes through a buffer of eight.
template <bool Repeat, class Over>
inline void Run(Pixel* d, const unsigned char* b, int m, Over over)
{
    __m256i rs = _mm256_setzero_si256();
    if constexpr (Repeat) {
        Pixel v;
        std::memcpy(&v, b, 4);
        rs = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(v)));
    }
    int i = 0;
    auto group = [&](const unsigned char* src, Pixel* dst) {
        const __m256i slo = Repeat ? rs : Widen(src), shi = Repeat ? rs : Widen(src + 16);
        Store8(dst, over(slo, Widen(dst)), over(shi, Widen(dst + 4)));
    };
    for (; i + 8 <= m; i += 8)
        group(b + (Repeat ? 0 : 4 * std::size_t(i)), d + i);
    if (i < m) {
        const int k = m - i;
        Pixel sbuf[8] = {}, dbuf[8] = {};
        if constexpr (!Repeat)
            std::memcpy(sbuf, b + 4 * std::size_t(i), 4 * std::size_t(k));
        std::memcpy(dbuf, d + i, 4 * std::size_t(k));
        group(reinterpret_cast<const unsigned char*>(sbuf), dbuf);
        std::memcpy(d + i, dbuf, 4 * std::size_t(k));
    }
}

// d[i] = over(v, d[i]) for m pixels of one source pixel v whose alpha (after any density)
// is a, 0 < a: v where d's alpha is 0, else v + d * (255 - a) / 255, as OverFull and
// OverScaled give for such a pixel. The choice is made on the packed pixels.
inline void RepeatRun(Pixel* d, Pixel v, unsigned a, int m)
{
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(0xff);
    const __m256i packed = _mm256_set1_epi32(int(v));
    const __m256i s = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(v))), k = _mm256_set1_epi16(short(255 - a));
    auto over = [&](Pixel* p) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i lo = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(dv));
        const __m256i hi = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(dv, 1));
        const __m256i r = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(_mm256_add_epi16(s, Div255(_mm256_mullo_epi16(lo, k))),
                                _mm256_add_epi16(s, Div255(_mm256_mullo_epi16(hi, k)))),
            0xd8);
        const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(dv, alpha), zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(r, packed, clear));
    };
    int i = 0;
    for (; i + 8 <= m; i += 8)
        over(d + i);
    if (i < m) {
        const int rest = m - i;
        Pixel buf[8] = {};
        std::memcpy(buf, d + i, 4 * std::size_t(rest));
        over(buf);
        std::memcpy(d + i, buf, 4 * std::size_t(rest));
    }
}

} // namespace

bool Built()
{
    return true;
}

namespace {

// The literal and repeat rules of AeroDecompress at full strength and at a density below 255.
auto FullLiteral()
{
    return [](Pixel* d, const unsigned char* b, int m) {
        Run<false>(d, b, m, [](__m256i s, __m256i dv) { return OverFull(s, dv); });
    };
}

auto FullRepeat()
{
    return [](Pixel* d, const unsigned char* b, int m) {
        const unsigned sa = b[0];
        if (sa == 0)
            return;
        Pixel v;
        std::memcpy(&v, b, 4);
        if (sa == 255)
            std::fill_n(d, m, v);
        else
            RepeatRun(d, v, sa, m);
    };
}

auto ScaledLiteral(unsigned dens)
{
    const __m256i vd = _mm256_set1_epi16(short(dens));
    return [vd](Pixel* d, const unsigned char* b, int m) {
        Run<false>(d, b, m, [vd](__m256i s, __m256i dv) { return OverScaled(s, dv, vd); });
    };
}

auto ScaledRepeat(unsigned dens)
{
    return [dens](Pixel* d, const unsigned char* b, int m) {
        const unsigned a = (unsigned(b[0]) * dens) >> 8;
        if (a == 0)
            return;
        Pixel v = 0;
        for (int c = 0; c < 4; ++c)
            v |= Pixel((unsigned(b[c]) * dens) >> 8) << (8 * c);
        RepeatRun(d, v, a, m);
    };
}

template <class Literal, class Repeat>
void Tiles(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at, std::size_t* left,
           bool* failed, Literal literal, Repeat repeat)
{
    const int count = (w + tileW - 1) / tileW;
    for (int y = 0; y < h; ++y, dst += stride) {
        for (int k = 0, x = 0; k < count; ++k, x += tileW) {
            if (!at[k])
                continue;
            const unsigned char* q = nRleWalk::Walk(dst + x, at[k], left[k], std::min(tileW, w - x), literal, repeat);
            if (!q) {
                at[k] = nullptr;
                failed[k] = true;
                continue;
            }
            left[k] -= std::size_t(q - at[k]);
            at[k] = q;
        }
    }
}

} // namespace

void AeroDecompressTiles(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at,
                         std::size_t* left, bool* failed, int density)
{
    if (tileW < 1)
        return;
    const unsigned dens = unsigned(std::max(density, 0));
    if (dens >= 255)
        Tiles(dst, stride, w, h, tileW, at, left, failed, FullLiteral(), FullRepeat());
    else
        Tiles(dst, stride, w, h, tileW, at, left, failed, ScaledLiteral(dens), ScaledRepeat(dens));
}

const unsigned char* AeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, int density)
{
    const unsigned dens = unsigned(std::max(density, 0));
    if (dens >= 255)
        return nRleWalk::Walk(dst, src, srcSize, n, FullLiteral(), FullRepeat());
    return nRleWalk::Walk(dst, src, srcSize, n, ScaledLiteral(dens), ScaledRepeat(dens));
}

namespace {

inline void Tint(Pixel* d, int m, Pixel colour, unsigned level)
{
    const __m256i ev = _mm256_srli_epi16(
        _mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour))), _mm256_set1_epi16(short(level))), 8);
    const __m256i k = _mm256_set1_epi16(short(255 - (((colour & 0xffu) * level) >> 8)));
    const __m256i low = _mm256_set1_epi16(0xff);
    auto layv = [&](__m256i dv) {
        auto half = [&](__m128i h) {
            const __m256i v = _mm256_cvtepu8_epi16(h);
            return _mm256_and_si256(_mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(v, k), 8), ev), low);
        };
        return _mm256_permute4x64_epi64(
            _mm256_packus_epi16(half(_mm256_castsi256_si128(dv)), half(_mm256_extracti128_si256(dv, 1))), 0xd8);
    };
    auto lay = [&](Pixel* p) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), layv(dv));
    };
    int i = 0;
    for (; i + 8 <= m; i += 8)
        lay(d + i);
    if (i < m) {
        // The last pixels loaded and stored under a mask: no buffer on the stack.
        const __m256i mask =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(m - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        int* const p = reinterpret_cast<int*>(d + i);
        const __m256i dv = _mm256_maskload_epi32(p, mask);
        _mm256_maskstore_epi32(p, mask, layv(dv));
    }
}

} // namespace

void TintRuns(Pixel* d, int const* at, int const* m, unsigned const* level, int count, Pixel colour)
{
    for (int i = 0; i < count; ++i)
        Tint(d + at[i], m[i], colour, level[i]);
}

} // namespace nRleAvx2

#else

namespace nRleAvx2 {

bool Built()
{
    return false;
}

const unsigned char* AeroDecompress(Pixel*, const unsigned char*, std::size_t, int, int)
{
    return nullptr;
}

void TintRuns(Pixel*, int const*, int const*, unsigned const*, int, Pixel) {}

void AeroDecompressTiles(Pixel*, std::ptrdiff_t, int, int, int, const unsigned char**, std::size_t*, bool*, int) {}

} // namespace nRleAvx2

#endif

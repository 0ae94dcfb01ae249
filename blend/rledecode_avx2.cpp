#include "blend/rledecode_avx2.h"
#include "blend/rlewalk.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace nRleAvx2 {

namespace {

// Eight pixels are worked on in place: their even bytes (alpha, byte 2) and odd bytes (1, 3)
// each sit in the low half of sixteen 16-bit lanes, so no byte leaves its 128-bit lane.

inline __m256i Load(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

inline void StoreTo(void* p, __m256i v)
{
    _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

// The first k < 8 pixels at p as one vector (the others 0): four, two and one pixel loads.
inline __m256i LoadPart(const void* p, int k)
{
    const char* q = static_cast<const char*>(p);
    __m128i a = _mm_setzero_si128(), b = _mm_setzero_si128();
    if (k & 4) {
        a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        q += 16;
    }
    if (k & 2) {
        b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q));
        q += 8;
    }
    if (k & 1) {
        int one;
        std::memcpy(&one, q, 4);
        b = _mm_insert_epi32(b, one, 2);
    }
    return _mm256_set_m128i(b, a);
}

// Stores the pixels LoadPart(p, k) took.
inline void StorePart(void* p, int k, __m256i v)
{
    char* q = static_cast<char*>(p);
    const __m128i b = _mm256_extracti128_si256(v, 1);
    if (k & 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm256_castsi256_si128(v));
        q += 16;
    }
    if (k & 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(q), b);
        q += 8;
    }
    if (k & 1) {
        const int one = _mm_extract_epi32(b, 2);
        std::memcpy(q, &one, 4);
    }
}

// Each pixel's alpha in both of its 16-bit lanes.
inline __m256i AlphaWords(__m256i v)
{
    const __m256i pick = _mm256_setr_epi8(0, -1, 0, -1, 4, -1, 4, -1, 8, -1, 8, -1, 12, -1, 12, -1, 0, -1, 0, -1, 4,
                                          -1, 4, -1, 8, -1, 8, -1, 12, -1, 12, -1);
    return _mm256_shuffle_epi8(v, pick);
}

// Div255(x * k) for every byte x of d, k per 16-bit lane (0 ... 255, the same in a pixel's
// two lanes); Div255(v) = ((v + 128) * 257) >> 16.
inline __m256i MulDiv255(__m256i d, __m256i k)
{
    const __m256i low = _mm256_set1_epi16(0xff), half = _mm256_set1_epi16(128), m = _mm256_set1_epi16(257);
    const __m256i even = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, low), k), half), m);
    const __m256i odd = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), k), half), m);
    return _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
}

// (x * density) >> 8 for every byte x of s (density below 256).
inline __m256i Scale(__m256i s, __m256i density)
{
    const __m256i low = _mm256_set1_epi16(0xff);
    const __m256i even = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, low), density), 8);
    const __m256i odd = _mm256_andnot_si256(low, _mm256_mullo_epi16(_mm256_srli_epi16(s, 8), density));
    return _mm256_or_si256(even, odd);
}

// All bits set in the pixels whose alpha is 0.
inline __m256i ClearAlpha(__m256i v)
{
    return _mm256_cmpeq_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0xff)), _mm256_setzero_si256());
}

// mask ? a : b, per byte.
inline __m256i Select(__m256i mask, __m256i a, __m256i b)
{
    return _mm256_blendv_epi8(b, a, mask);
}

// s over d at full strength (OverFull): the bytes of s plus Div255(d * (255 - alpha)), the
// low eight bits kept.
inline __m256i OverFull(__m256i s, __m256i d)
{
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i sa = AlphaWords(s);
    const __m256i r = _mm256_add_epi8(s, MulDiv255(d, _mm256_sub_epi16(full, sa)));
    const __m256i keepS = _mm256_or_si256(_mm256_cmpeq_epi16(sa, full), ClearAlpha(d));
    return Select(_mm256_cmpeq_epi16(sa, _mm256_setzero_si256()), d, Select(keepS, s, r));
}

// s at a density below 255 over d (OverScaled).
inline __m256i OverScaled(__m256i s, __m256i d, __m256i density)
{
    const __m256i scaled = Scale(s, density);
    const __m256i a = AlphaWords(scaled);
    const __m256i r = _mm256_add_epi8(scaled, MulDiv255(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
    return Select(_mm256_cmpeq_epi16(a, _mm256_setzero_si256()), d, Select(ClearAlpha(d), scaled, r));
}

// d[i] = over(s[i], d[i]) for m pixels, s from (unaligned) packed bytes; the last partial
// group is loaded and stored in parts of four, two and one pixel (masked moves are slow on
// some processors).
template <class Over>
inline void Run(Pixel* d, const unsigned char* b, int m, Over over)
{
    int i = 0;
    for (; i + 8 <= m; i += 8)
        StoreTo(d + i, over(Load(b + 4 * std::size_t(i)), Load(d + i)));
    if (i < m)
        StorePart(d + i, m - i, over(LoadPart(b + 4 * std::size_t(i), m - i), LoadPart(d + i, m - i)));
}

// d[i] = v for m pixels.
inline void Fill(Pixel* d, __m256i s, int m)
{
    int i = 0;
    for (; i + 8 <= m; i += 8)
        StoreTo(d + i, s);
    if (i < m)
        StorePart(d + i, m - i, s);
}

// d[i] = over(v, d[i]) for m pixels of one source pixel, s holding it eight times, whose
// d[i] = f(d[i]) for m pixels, eight at a time; a run of 16, the most common, without the loop.
template <class F>
inline void InPlace(Pixel* d, int m, F f)
{
    if (m == 16) {
        const __m256i a = Load(d), b = Load(d + 8);
        StoreTo(d, f(a));
        StoreTo(d + 8, f(b));
        return;
    }
    int i = 0;
    for (; i + 8 <= m; i += 8)
        StoreTo(d + i, f(Load(d + i)));
    if (i < m)
        StorePart(d + i, m - i, f(LoadPart(d + i, m - i)));
}

// alpha a (after any density) is above 0, k = 255 - a in every lane: v where d's alpha is 0,
// else v + Div255(d * k) per byte, as OverFull and OverScaled give for such a pixel.
inline void RepeatRun(Pixel* d, __m256i s, __m256i k, int m)
{
    InPlace(d, m, [&](__m256i dv) { return Select(ClearAlpha(dv), s, _mm256_add_epi8(s, MulDiv255(dv, k))); });
}

// The pixel at b eight times.
inline __m256i Repeated(const unsigned char* b)
{
    int v;
    std::memcpy(&v, b, 4);
    return _mm256_set1_epi32(v);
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
    // Eight opaque source pixels are laid as they are.
    return [](Pixel* d, const unsigned char* b, int m) {
        Run(d, b, m, [](__m256i s, __m256i dv) {
            return _mm256_testc_si256(s, _mm256_set1_epi32(0xff)) ? s : OverFull(s, dv);
        });
    };
}

auto FullRepeat()
{
    return [](Pixel* d, const unsigned char* b, int m) {
        const unsigned sa = b[0];
        if (sa == 0)
            return;
        if (sa == 255)
            Fill(d, Repeated(b), m);
        else
            RepeatRun(d, Repeated(b), _mm256_set1_epi16(short(255 - sa)), m);
    };
}

auto ScaledLiteral(unsigned dens)
{
    const __m256i vd = _mm256_set1_epi16(short(dens));
    return [vd](Pixel* d, const unsigned char* b, int m) {
        Run(d, b, m, [vd](__m256i s, __m256i dv) { return OverScaled(s, dv, vd); });
    };
}

auto ScaledRepeat(unsigned dens)
{
    // (alpha * dens) >> 8 is 0 exactly for alpha below least.
    const unsigned least = dens == 0 ? 256 : (256 + dens - 1) / dens;
    const __m256i vd = _mm256_set1_epi16(short(dens));
    return [least, vd, dens](Pixel* d, const unsigned char* b, int m) {
        if (b[0] < least)
            return;
        const __m256i s = Scale(Repeated(b), vd);
        RepeatRun(d, s, _mm256_set1_epi16(short(255 - ((b[0] * dens) >> 8))), m);
    };
}

template <class Literal, class Repeat>
void Tiles(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at, std::size_t* left,
           bool* failed, Literal literal, Repeat repeat)
{
    // Tile by tile: each tile's rows are its own (their bytes follow each other), so the
    // order does not change the pixels.
    const int count = (w + tileW - 1) / tileW;
    for (int k = 0, x = 0; k < count; ++k, x += tileW) {
        const unsigned char* p = at[k];
        if (!p)
            continue;
        std::size_t size = left[k];
        const int n = std::min(tileW, w - x);
        Pixel* row = dst + x;
        for (int y = 0; y < h; ++y, row += stride) {
            const unsigned char* q = nRleWalk::Walk(row, p, size, n, literal, repeat);
            if (!q) {
                failed[k] = true;
                p = nullptr;
                break;
            }
            size -= std::size_t(q - p);
            p = q;
        }
        at[k] = p;
        left[k] = size;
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
    // e = (colour * level) >> 8 per byte; each byte x of d becomes ((x * k) >> 8) + e.
    const Pixel e = ((((colour & 0x00ff00ffu) * level) >> 8) & 0x00ff00ffu) |
                    ((((colour >> 8) & 0x00ff00ffu) * level) & 0xff00ff00u);
    const __m256i ev = _mm256_set1_epi32(int(e)), k = _mm256_set1_epi16(short(255 - (e & 0xffu)));
    const __m256i low = _mm256_set1_epi16(0xff);
    auto layv = [&](__m256i dv) {
        const __m256i even = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(dv, low), k), 8);
        const __m256i odd = _mm256_andnot_si256(low, _mm256_mullo_epi16(_mm256_srli_epi16(dv, 8), k));
        return _mm256_add_epi8(_mm256_or_si256(even, odd), ev);
    };
    InPlace(d, m, layv);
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

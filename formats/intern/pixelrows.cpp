#include "formats/intern/pixelrows.h"
#include "core/cpuinfo.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#define VELMORA_PIXELROWS_X86 1
#endif

namespace {

// The pixels from x on, from the right; red is byte `red` of each three, blue byte 2 - red.
template <int red>
void Scalar(Pixel* row, int x, int count)
{
    auto const* s = reinterpret_cast<std::uint8_t const*>(row);
    for (int i = count - 1; i >= x; --i)
        row[i] = nPixel::Make(255, s[3 * i + red], s[3 * i + 1], s[3 * i + 2 - red]);
}

void AbgrScalar(Pixel* row, int x, int count)
{
    for (; x < count; ++x) {
        auto const* s = reinterpret_cast<std::uint8_t const*>(row + x);
        row[x] = nPixel::Make(s[0], s[3], s[2], s[1]);
    }
}

#ifdef VELMORA_PIXELROWS_X86

// Eight pixels at a time from the right. The 32-byte load of pixels x .. x + 7 ends 8
// bytes after their 24, below the 4 x + 32 that the block to their right began
// writing at; the block's own store begins at 4 x, after the bytes its left
// neighbour still has to read.
template <int red>
__attribute__((target("avx2"))) void Wide(Pixel* row, int count)
{
    auto const* s = reinterpret_cast<std::uint8_t const*>(row);
    // Bytes 0-11 into the low half, 12-23 into the high half.
    __m256i const halves = _mm256_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5);
    constexpr char r = red, b = 2 - red;
    __m256i const order = _mm256_setr_epi8(-1, r, 1, b, -1, char(r + 3), 4, char(b + 3), -1, char(r + 6), 7,
                                           char(b + 6), -1, char(r + 9), 10, char(b + 9), -1, r, 1, b, -1,
                                           char(r + 3), 4, char(b + 3), -1, char(r + 6), 7, char(b + 6), -1,
                                           char(r + 9), 10, char(b + 9));
    __m256i const alpha = _mm256_set1_epi32(0xff);
    int const blocks = count / 8;
    Scalar<red>(row, 8 * blocks, count);
    for (int k = blocks - 1; k >= 0; --k) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(s + 24 * std::size_t(k)));
        v = _mm256_permutevar8x32_epi32(v, halves);
        v = _mm256_or_si256(_mm256_shuffle_epi8(v, order), alpha);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 8 * std::size_t(k)), v);
    }
}

// Eight pixels at a time: each word's bytes reversed; the alpha byte spread over its
// word is the largest byte of the word where the colours are premultiplied.
__attribute__((target("avx2"))) bool WideBgra(Pixel* row, int count)
{
    __m256i const reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                             4, 11, 10, 9, 8, 15, 14, 13, 12);
    __m256i const spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4,
                                            8, 8, 8, 8, 12, 12, 12, 12);
    __m256i above = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(row + x);
        __m256i const v = _mm256_shuffle_epi8(_mm256_loadu_si256(at), reverse);
        __m256i const a = _mm256_shuffle_epi8(v, spread);
        above = _mm256_or_si256(above, _mm256_xor_si256(_mm256_max_epu8(v, a), a));
        _mm256_storeu_si256(at, v);
    }
    bool straight = !_mm256_testz_si256(above, above);
    for (; x < count; ++x) {
        row[x] = __builtin_bswap32(row[x]);
        unsigned const a = nPixel::Alpha(row[x]);
        straight |= nPixel::Red(row[x]) > a || nPixel::Green(row[x]) > a || nPixel::Blue(row[x]) > a;
    }
    return straight;
}

__attribute__((target("avx2"))) void WideAbgr(Pixel* row, int count)
{
    __m256i const order = _mm256_setr_epi8(0, 3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 0, 3, 2, 1, 4, 7, 6, 5, 8,
                                           11, 10, 9, 12, 15, 14, 13);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(row + x);
        _mm256_storeu_si256(at, _mm256_shuffle_epi8(_mm256_loadu_si256(at), order));
    }
    AbgrScalar(row, x, count);
}

using nOS::nCPUInfo::HasAVX2;

#endif

template <int red>
void Convert(Pixel* row, int count)
{
#ifdef VELMORA_PIXELROWS_X86
    static bool const avx2 = HasAVX2();
    // The first block's load needs the 8 bytes after its 24 inside the row.
    if (avx2 && count >= 8) {
        Wide<red>(row, count);
        return;
    }
#endif
    Scalar<red>(row, 0, count);
}

} // namespace

void BgrToPixelsInPlace(Pixel* row, int count)
{
    Convert<2>(row, count);
}

void RgbToPixelsInPlace(Pixel* row, int count)
{
    Convert<0>(row, count);
}

bool BgraToPixelsInPlace(Pixel* row, int count)
{
#ifdef VELMORA_PIXELROWS_X86
    static bool const avx2 = HasAVX2();
    if (avx2)
        return WideBgra(row, count);
#endif
    bool straight = false;
    for (int x = 0; x < count; ++x) {
        row[x] = __builtin_bswap32(row[x]);
        unsigned const a = nPixel::Alpha(row[x]);
        straight |= nPixel::Red(row[x]) > a || nPixel::Green(row[x]) > a || nPixel::Blue(row[x]) > a;
    }
    return straight;
}

void AbgrToPixelsInPlace(Pixel* row, int count)
{
#ifdef VELMORA_PIXELROWS_X86
    static bool const avx2 = HasAVX2();
    if (avx2) {
        WideAbgr(row, count);
        return;
    }
#endif
    AbgrScalar(row, 0, count);
}

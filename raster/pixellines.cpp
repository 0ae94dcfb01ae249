#include "raster/pixellines.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#define VELMORA_PIXELLINES_X86 1
#endif

namespace nPixelLines {

namespace {

// Rows first .. rows - 1 a pixel at a time.
void ToLinesFrom(int first, Pixel* lines, std::ptrdiff_t lineStride, const Pixel* image, std::ptrdiff_t rowStride,
                 int rows, int columns)
{
    for (int c = 0; c < columns; ++c)
        for (int y = first; y < rows; ++y)
            lines[c * lineStride + y] = image[y * rowStride + c];
}

void FromLinesFrom(int first, Pixel* image, std::ptrdiff_t rowStride, const Pixel* lines, std::ptrdiff_t lineStride,
                   int rows, int columns)
{
    for (int y = first; y < rows; ++y)
        for (int c = 0; c < columns; ++c)
            image[y * rowStride + c] = lines[c * lineStride + y];
}

} // namespace

#ifdef VELMORA_PIXELLINES_X86

#define PIXELLINES_TARGET __attribute__((target("avx512f")))

namespace {

bool Has()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

// The zero-masked forms with every lane on: the plain ones start from undefined vectors.
constexpr __mmask16 kAll = 0xffff;
constexpr __mmask8 kAll8 = 0xff;

// Asks for the pixels of rows 0 .. rows - 1 of a strip ahead of their use.
void Prefetch(const Pixel* image, std::ptrdiff_t rowStride, int rows, int columns)
{
    for (int y = 0; y < rows; ++y) {
        const char* p = reinterpret_cast<const char*>(image + y * rowStride);
        for (int b = 0; b < 4 * columns; b += 64)
            __builtin_prefetch(p + b);
        __builtin_prefetch(p + 4 * columns - 1);
    }
}

// Rows ahead of a block of 16 asked for while it is turned: each row of a strip is on
// pages of its own, which the processor does not fetch ahead.
constexpr int kAhead = 32;

// v[i] element j becomes v[j] element i.
PIXELLINES_TARGET inline void Transpose(__m512i (&v)[16])
{
    __m512i t[16];
#pragma GCC unroll 8
    for (int i = 0; i < 16; i += 2) {
        t[i] = _mm512_maskz_unpacklo_epi32(kAll, v[i], v[i + 1]);
        t[i + 1] = _mm512_maskz_unpackhi_epi32(kAll, v[i], v[i + 1]);
    }
#pragma GCC unroll 4
    for (int i = 0; i < 16; i += 4) {
        v[i] = _mm512_maskz_unpacklo_epi64(kAll8, t[i], t[i + 2]);
        v[i + 1] = _mm512_maskz_unpackhi_epi64(kAll8, t[i], t[i + 2]);
        v[i + 2] = _mm512_maskz_unpacklo_epi64(kAll8, t[i + 1], t[i + 3]);
        v[i + 3] = _mm512_maskz_unpackhi_epi64(kAll8, t[i + 1], t[i + 3]);
    }
    // Lane l of v[4k + m] is element 4l + m of rows 4k .. 4k + 3: row j of the result
    // gathers lane j / 4 of v[j % 4], v[4 + j % 4], v[8 + j % 4] and v[12 + j % 4].
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) {
        t[m] = _mm512_maskz_shuffle_i32x4(kAll, v[m], v[4 + m], 0x88);
        t[4 + m] = _mm512_maskz_shuffle_i32x4(kAll, v[m], v[4 + m], 0xdd);
        t[8 + m] = _mm512_maskz_shuffle_i32x4(kAll, v[8 + m], v[12 + m], 0x88);
        t[12 + m] = _mm512_maskz_shuffle_i32x4(kAll, v[8 + m], v[12 + m], 0xdd);
    }
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) {
        v[m] = _mm512_maskz_shuffle_i32x4(kAll, t[m], t[8 + m], 0x88);
        v[8 + m] = _mm512_maskz_shuffle_i32x4(kAll, t[m], t[8 + m], 0xdd);
        v[4 + m] = _mm512_maskz_shuffle_i32x4(kAll, t[4 + m], t[12 + m], 0x88);
        v[12 + m] = _mm512_maskz_shuffle_i32x4(kAll, t[4 + m], t[12 + m], 0xdd);
    }
}

// Columns of the first group of 16 of a strip: where every row starts as far into a
// cache line, as many as end the line, so that the other groups read and write whole
// lines.
inline int Lead(const Pixel* image, std::ptrdiff_t rowStride)
{
    const int into = int(reinterpret_cast<std::uintptr_t>(image) % 64 / 4);
    return rowStride % 16 == 0 && into != 0 ? 16 - into : 16;
}

// The blocks of 16 rows of ToLines; the rows done.
PIXELLINES_TARGET int ToLinesWide(Pixel* lines, std::ptrdiff_t lineStride, const Pixel* image,
                                  std::ptrdiff_t rowStride, int rows, int columns)
{
    const int lead = Lead(image, rowStride);
    int y = 0;
    for (; y + 16 <= rows; y += 16) {
        if (y + kAhead < rows)
            Prefetch(image + (y + kAhead) * rowStride, rowStride, std::min(16, rows - y - kAhead), columns);
        for (int x = 0, n = lead; x < columns; x += n, n = 16) {
            n = std::min(n, columns - x);
            const __mmask16 mask = __mmask16((1u << n) - 1);
            __m512i v[16];
#pragma GCC unroll 16
            for (int i = 0; i < 16; ++i)
                v[i] = n == 16 ? _mm512_loadu_si512(image + (y + i) * rowStride + x)
                               : _mm512_maskz_loadu_epi32(mask, image + (y + i) * rowStride + x);
            Transpose(v);
            for (int c = 0; c < n; ++c)
                _mm512_storeu_si512(lines + (x + c) * lineStride + y, v[c]);
        }
    }
    return y;
}

// The blocks of 16 rows of FromLines; the rows done.
PIXELLINES_TARGET int FromLinesWide(Pixel* image, std::ptrdiff_t rowStride, const Pixel* lines,
                                    std::ptrdiff_t lineStride, int rows, int columns, bool stream)
{
    const int lead = Lead(image, rowStride);
    int y = 0;
    for (; y + 16 <= rows; y += 16) {
        for (int x = 0, n = lead; x < columns; x += n, n = 16) {
            n = std::min(n, columns - x);
            const __mmask16 mask = __mmask16((1u << n) - 1);
            __m512i v[16];
#pragma GCC unroll 16
            for (int c = 0; c < 16; ++c)
                v[c] = c < n ? _mm512_loadu_si512(lines + (x + c) * lineStride + y) : _mm512_setzero_si512();
            Transpose(v);
#pragma GCC unroll 16
            for (int i = 0; i < 16; ++i)
                if (n == 16 && stream && reinterpret_cast<std::uintptr_t>(image + (y + i) * rowStride + x) % 64 == 0)
                    _mm512_stream_si512(reinterpret_cast<__m512i*>(image + (y + i) * rowStride + x), v[i]);
                else if (n == 16)
                    _mm512_storeu_si512(image + (y + i) * rowStride + x, v[i]);
                else
                    _mm512_mask_storeu_epi32(image + (y + i) * rowStride + x, mask, v[i]);
        }
    }
    if (stream)
        _mm_sfence();
    return y;
}

} // namespace

void ToLines(Pixel* lines, std::ptrdiff_t lineStride, const Pixel* image, std::ptrdiff_t rowStride, int rows,
             int columns)
{
    static const bool has = Has();
    const int done = has ? ToLinesWide(lines, lineStride, image, rowStride, rows, columns) : 0;
    ToLinesFrom(done, lines, lineStride, image, rowStride, rows, columns);
}

void FromLines(Pixel* image, std::ptrdiff_t rowStride, const Pixel* lines, std::ptrdiff_t lineStride, int rows,
               int columns, bool stream)
{
    static const bool has = Has();
    const int done = has ? FromLinesWide(image, rowStride, lines, lineStride, rows, columns, stream) : 0;
    FromLinesFrom(done, image, rowStride, lines, lineStride, rows, columns);
}

#else

void ToLines(Pixel* lines, std::ptrdiff_t lineStride, const Pixel* image, std::ptrdiff_t rowStride, int rows,
             int columns)
{
    ToLinesFrom(0, lines, lineStride, image, rowStride, rows, columns);
}

void FromLines(Pixel* image, std::ptrdiff_t rowStride, const Pixel* lines, std::ptrdiff_t lineStride, int rows,
               int columns, bool)
{
    FromLinesFrom(0, image, rowStride, lines, lineStride, rows, columns);
}

#endif

} // namespace nPixelLines

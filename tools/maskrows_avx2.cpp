// The stencil and selection mask rows on 256-bit vectors; this file alone is built for
// AVX2 and is only called when the processor has it.
#include "tools/maskrows.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstring>

namespace nMaskRows {

namespace {

// Eight pixels against their stencil samples spread over their bytes (as the SSE2 form).
inline __m256i Mix(__m256i p, __m256i u, __m256i s)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i up = _mm256_subs_epu8(p, u);
    const __m256i down = _mm256_subs_epu8(u, p);
    const __m256i a = _mm256_or_si256(up, down);
    const __m256i neg = _mm256_cmpeq_epi8(up, zero);
    const __m256i k = _mm256_set1_epi16(short(0x8081));
    const __m256i lo = _mm256_srli_epi16(
        _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(s, zero)), k), 7);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(s, zero)), k), 7);
    const __m256i q = _mm256_packus_epi16(lo, hi);
    return _mm256_sub_epi8(_mm256_add_epi8(u, _mm256_xor_si256(q, neg)), neg);
}

// Eight stencil samples, each over the four bytes of its pixel.
inline __m256i Spread8(const std::uint8_t* stencil)
{
    long long s;
    std::memcpy(&s, stencil, 8);
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, //
                                            4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    return _mm256_shuffle_epi8(_mm256_set1_epi64x(s), spread);
}

inline void Eight(Pixel* page, const Pixel* undo, const std::uint8_t* stencil)
{
    auto* pv = reinterpret_cast<__m256i*>(page);
    const __m256i p = _mm256_loadu_si256(pv);
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(undo));
    const __m256i d = _mm256_xor_si256(p, u);
    if (_mm256_testz_si256(d, d))
        return;
    _mm256_storeu_si256(pv, Mix(p, u, Spread8(stencil)));
}

// Blocks of 32 pixels: one whose stencil is wholly open is skipped, and eight pixels equal
// to their undo are not written.
void Stencil(Pixel* page, const Pixel* undo, const std::uint8_t* stencil, int count)
{
    const __m256i open = _mm256_set1_epi8(char(-1));
    int x = 0;
    for (; x + 32 <= count; x += 32) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(stencil + x));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, open)) == -1)
            continue;
        for (int k = 0; k < 32; k += 8)
            Eight(page + x + k, undo + x + k, stencil + x + k);
    }
    for (; x + 8 <= count; x += 8)
        Eight(page + x, undo + x, stencil + x);
    if (x < count)
        TableSSE2()->stencil(page + x, undo + x, stencil + x, count - x);
}

// Thirty-two stroke samples, each divided by 256, as bytes in order.
inline __m256i High32(const std::uint16_t* stroke)
{
    const __m256i a = _mm256_srli_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(stroke)), 8);
    const __m256i b = _mm256_srli_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(stroke + 16)), 8);
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xd8);
}

void Add(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        auto* m = reinterpret_cast<__m256i*>(mask + i);
        _mm256_storeu_si256(m, _mm256_adds_epu8(_mm256_loadu_si256(m), High32(stroke + i)));
    }
    if (i < count)
        TableSSE2()->add(mask + i, stroke + i, count - i);
}

void Subtract(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        auto* m = reinterpret_cast<__m256i*>(mask + i);
        _mm256_storeu_si256(m, _mm256_subs_epu8(_mm256_loadu_si256(m), High32(stroke + i)));
    }
    if (i < count)
        TableSSE2()->subtract(mask + i, stroke + i, count - i);
}

constexpr cTable kAVX2{Stencil, Add, Subtract};

} // namespace

const cTable* TableAVX2()
{
    return &kAVX2;
}

} // namespace nMaskRows

#else
const nMaskRows::cTable* nMaskRows::TableAVX2()
{
    return nullptr;
}
#endif

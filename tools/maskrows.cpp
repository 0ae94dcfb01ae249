/*
 * Runs each stencil or mask row through a table of three kernels, picked from the level nRowIsa
 * reports. The plain kernels set the rule, and the SSE2 ones do whole blocks by the same
 * arithmetic and leave the last few pixels or samples to them. The table is looked up again at
 * each call, so a changed level takes effect from the next row. All kernels work in place and keep
 * nothing between calls.
 */
#include "tools/maskrows.h"

#include "blend/rowisa.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nMaskRows {

namespace {

// The plain rule, byte by byte. The division is the exact multiply-shift for 0..65025
// and truncates toward zero as the double form with 1/255 does over the whole range.
inline std::uint8_t Mix(std::uint8_t p, std::uint8_t u, std::uint8_t s)
{
    // The distance is taken unsigned and the direction applied at the end, so truncation goes
    // toward u from either side.
    const unsigned a = p > u ? unsigned(p - u) : unsigned(u - p);
    // The product is at most 65025, and times 0x8081 it still fits 32 bits. With p 200, u 100, s
    // 128: 100 * 128 = 12800, q is 50 and the result 150; with p and u exchanged it is 200 - 50,
    // again 150.
    const unsigned q = ((a * s) * 0x8081u) >> 23;
    return static_cast<std::uint8_t>(p > u ? u + q : u - q);
}

void StencilPlain(Pixel* page, const Pixel* undo, const std::uint8_t* stencil, int count)
{
    for (int x = 0; x < count; ++x) {
        const unsigned s = stencil[x];
        // Both cases would give back p, so the pixel is left unwritten.
        if (s == 255 || page[x] == undo[x])
            continue;
        std::uint8_t pb[4], ub[4];
        std::memcpy(pb, page + x, 4);
        std::memcpy(ub, undo + x, 4);
        // All four bytes of the pixel are mixed alike, the fourth too.
        for (int k = 0; k < 4; ++k)
            pb[k] = Mix(pb[k], ub[k], std::uint8_t(s));
        std::memcpy(page + x, pb, 4);
    }
}

void AddPlain(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    for (int i = 0; i < count; ++i) {
        // Only the high byte of a stroke sample counts: 0x00ff adds nothing, and 0x0a00 adds 10,
        // which takes a mask of 250 to 255 and not round to 4.
        const unsigned v = unsigned(mask[i]) + unsigned(stroke[i] >> 8);
        mask[i] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
}

void SubtractPlain(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    for (int i = 0; i < count; ++i) {
        // Signed, so that a stroke larger than the mask shows as negative and is held at 0.
        const int v = int(mask[i]) - int(stroke[i] >> 8);
        mask[i] = static_cast<std::uint8_t>(v < 0 ? 0 : v);
    }
}

#if defined(__SSE2__)
// Four pixels against their four stencil samples, each spread over the pixel's bytes:
// |p - u| and its sign in bytes, the product and the division in 16-bit lanes.
inline __m128i MixSSE2(__m128i p, __m128i u, __m128i s)
{
    const __m128i zero = _mm_setzero_si128();
    // Saturating subtraction leaves 0 in the direction that would go negative, so the OR of the
    // two is the distance.
    const __m128i up = _mm_subs_epu8(p, u);
    const __m128i down = _mm_subs_epu8(u, p);
    const __m128i a = _mm_or_si128(up, down);
    const __m128i neg = _mm_cmpeq_epi8(up, zero); // p <= u: u - q
    const __m128i k = _mm_set1_epi16(short(0x8081));
    // The product fits an unsigned 16-bit lane. Taking the high half of the second multiplication
    // shifts by 16, and 7 more make the 23 of the plain rule.
    const __m128i lo = _mm_srli_epi16(
        _mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(s, zero)), k), 7);
    const __m128i hi = _mm_srli_epi16(
        _mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(s, zero)), k), 7);
    const __m128i q = _mm_packus_epi16(lo, hi);
    // Where neg is 0xff this is u + ~q + 1, that is u - q in bytes; where it is 0 it is u + q.
    // With u 200 and q 50: 200 + 205 wraps to 149, and subtracting 0xff gives 150.
    return _mm_sub_epi8(_mm_add_epi8(u, _mm_xor_si128(q, neg)), neg);
}

// Reads exactly four samples, so it never runs past the row. Samples a b c d become aabbccdd, then
// aaaabbbbccccdddd.
inline __m128i Spread4(const std::uint8_t* stencil)
{
    std::uint32_t s;
    std::memcpy(&s, stencil, 4);
    const __m128i v = _mm_cvtsi32_si128(int(s));
    const __m128i twice = _mm_unpacklo_epi8(v, v);
    return _mm_unpacklo_epi16(twice, twice);
}

// Blocks of 16 pixels: one whose stencil is wholly open is skipped, and four pixels equal
// to their undo are not written.
void StencilSSE2(Pixel* page, const Pixel* undo, const std::uint8_t* stencil, int count)
{
    const __m128i open = _mm_set1_epi8(char(-1));
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stencil + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, open)) == 0xffff)
            continue;
        for (int k = 0; k < 16; k += 4) {
            auto* pv = reinterpret_cast<__m128i*>(page + x + k);
            const __m128i p = _mm_loadu_si128(pv);
            const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(undo + x + k));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(p, u)) == 0xffff)
                continue;
            // Open samples among the four need no special case: s 255 makes q the whole distance,
            // which gives p back.
            _mm_storeu_si128(pv, MixSSE2(p, u, Spread4(stencil + x + k)));
        }
    }
    // At most three groups of four are left here; they are mixed without the skip tests, which
    // save work but do not change the bytes.
    for (; x + 4 <= count; x += 4) {
        auto* pv = reinterpret_cast<__m128i*>(page + x);
        _mm_storeu_si128(pv, MixSSE2(_mm_loadu_si128(pv), _mm_loadu_si128(reinterpret_cast<const __m128i*>(undo + x)),
                                     Spread4(stencil + x)));
    }
    StencilPlain(page + x, undo + x, stencil + x, count - x);
}

// Sixteen stroke samples, each divided by 256, as bytes.
inline __m128i High16(const std::uint16_t* stroke)
{
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stroke));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stroke + 8));
    // After the shift each lane is at most 255, so the packing cannot saturate and the samples
    // stay in order.
    return _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
}

void AddSSE2(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        auto* m = reinterpret_cast<__m128i*>(mask + i);
        _mm_storeu_si128(m, _mm_adds_epu8(_mm_loadu_si128(m), High16(stroke + i)));
    }
    AddPlain(mask + i, stroke + i, count - i);
}

void SubtractSSE2(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        auto* m = reinterpret_cast<__m128i*>(mask + i);
        _mm_storeu_si128(m, _mm_subs_epu8(_mm_loadu_si128(m), High16(stroke + i)));
    }
    SubtractPlain(mask + i, stroke + i, count - i);
}

constexpr cTable kSSE2{StencilSSE2, AddSSE2, SubtractSSE2};
#endif

// Add and subtract have the same signature, so exchanging them here would compile without
// complaint; the order must follow cTable.
constexpr cTable kPlain{StencilPlain, AddPlain, SubtractPlain};

const cTable& Current()
{
    switch (nRowIsa::Level()) {
    case nRowIsa::kAVX2:
        // A null table means the build has no such kernels, and the choice falls to the next
        // narrower level.
        if (const cTable* t = TableAVX2())
            return *t;
        [[fallthrough]];
    case nRowIsa::kSSE2:
        if (const cTable* t = TableSSE2())
            return *t;
        [[fallthrough]];
    case nRowIsa::kPlain:
        break;
    }
    return kPlain;
}

} // namespace

// Outside the unnamed namespace because the AVX2 kernels also call this table, for the pixels left
// after their own blocks.
const cTable* TableSSE2()
{
#if defined(__SSE2__)
    return &kSSE2;
#else
    return nullptr;
#endif
}

void StencilRow(Pixel* page, const Pixel* undo, const std::uint8_t* stencil, int count)
{
    Current().stencil(page, undo, stencil, count);
}

void AddStrokeRow(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    Current().add(mask, stroke, count);
}

void SubtractStrokeRow(std::uint8_t* mask, const std::uint16_t* stroke, int count)
{
    Current().subtract(mask, stroke, count);
}

} // namespace nMaskRows

/*
 * Turns a page image into a match mask with one 16-bit sample per pixel, either 65535 or 0.
 * FillFloodMask reduces the mode, colour and tolerance to low and high bounds, and a cFloodMaskJob
 * carries those bounds to the rows. Its Run picks one of three row tests: a byte range,
 * un-premultiplied colour, or weighted brightness. Within a row a vector loop goes first where
 * there is one and leaves its x to the next narrower loop, with a plain loop for the last pixels,
 * so all the variants have to agree on every pixel.
 */
#include "tools/floodmask.h"

#include "blend/rowisa.h"
#include "blend/toolcontext.h"
#include "core/parallelprocess.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Reciprocals for exact division of n <= 255 * 255 by 1 .. 255:
// n / a == (n * kRecip[a]) >> 32.
constexpr std::array<std::uint64_t, 256> MakeRecip()
{
    std::array<std::uint64_t, 256> r{};
    // Adding one makes the product too large by at most n / 2^32. For these n that is below 2^-16,
    // less than the 1 / 255 that can separate a quotient from the next whole number, so the
    // shifted result is never one too high. Entry 1 is 2^32 + 1, which needs the 64-bit type.
    for (unsigned a = 1; a < 256; ++a)
        r[a] = (std::uint64_t(1) << 32) / a + 1;
    return r;
}
constexpr std::array<std::uint64_t, 256> kRecip = MakeRecip();

// A colour byte divided by alpha, low eight bits kept; alpha 0 gives 0.
inline unsigned Unmul(unsigned c, unsigned a)
{
    if (a == 255)
        return c;
    if (a == 0)
        return 0;
    // 64 at alpha 128 gives 16320 / 128 = 127. A byte above its alpha runs past 255 and wraps: 200
    // at alpha 100 gives 510, kept as 254. The vector code in ColourRow has to give the same
    // answers, wrap included.
    return unsigned((std::uint64_t(c * 255u) * kRecip[a]) >> 32) & 0xffu;
}

// One row of the byte-range test (modes 0, 2 and 3): a pixel matches when
// every byte lies in [lo, lo + span] (bytes), inverted when invert is set.
void ByteRangeRow(const Pixel* src, std::uint16_t* dst, int w, Pixel lo, Pixel span, bool invert)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i vlo = _mm_set1_epi32(int(lo)), vspan = _mm_set1_epi32(int(span));
    const __m128i ones = _mm_set1_epi32(-1), flip = invert ? ones : _mm_setzero_si128();
    auto four = [&](const Pixel* p) {
        // The byte subtraction wraps, so a value below lo turns into a large one and a single
        // unsigned compare covers both ends. With lo 10 and span 20, byte 30 gives 20 and matches,
        // while 31 gives 21 and 5 gives 251, which both fail.
        const __m128i d = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), vlo);
        // SSE2 has no unsigned byte compare, but d equals min(d, span) exactly when d <= span.
        const __m128i in = _mm_cmpeq_epi8(_mm_min_epu8(d, vspan), d);
        return _mm_xor_si128(_mm_cmpeq_epi32(in, ones), flip);
    };
    // Packing with signed saturation keeps -1 as 0xffff and 0 as 0, so the 32-bit answers become
    // mask samples directly.
    for (; x + 8 <= w; x += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packs_epi32(four(src + x), four(src + x + 4)));
#endif
    for (; x < w; ++x) {
        const Pixel d = src[x];
        bool in = true;
        // The shifted words still hold the higher bytes; the mask drops them and leaves the same
        // wrapped byte difference as in the vector loop.
        for (int k = 0; k < 32; k += 8)
            in &= ((((d >> k) - (lo >> k)) & 0xffu) <= ((span >> k) & 0xffu));
        dst[x] = (in != invert) ? 0xffff : 0;
    }
}

#if defined(__x86_64__)
// The brightness test sixteen pixels at a time in 16-bit sums: the pixel bytes weighed
// (0, 2, 3, 1) in pairs, the pairs added; answers the pixels done.
__attribute__((target("avx2"))) int BrightnessRowAVX2(const Pixel* src, std::uint16_t* dst, int w, int lo, int hi)
{
    // The lowest byte is alpha and gets weight 0. The largest sum is 6 * 255 = 1530, so neither
    // the pair sums nor the total can saturate a signed 16-bit lane.
    const __m256i weights = _mm256_set1_epi32(0x01030200);
    // A large tolerance puts the bounds far outside 16 bits, so they are clamped before narrowing.
    // Sums run from 0 to 1530, so -1 and 1531 still lie outside them and the strict compares
    // answer as they would with the full bounds.
    const __m256i below = _mm256_set1_epi16(short(std::clamp(lo - 1, -1, 1531)));
    const __m256i above = _mm256_set1_epi16(short(std::clamp(hi + 1, -1, 1531)));
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m256i a = _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)), weights);
        const __m256i b = _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x + 8)), weights);
        // hadd works inside each 128-bit half and leaves the quarters as a low, b low, a high, b
        // high. 0xd8 swaps the middle two, which puts the pixels back in source order.
        const __m256i sum = _mm256_permute4x64_epi64(_mm256_hadd_epi16(a, b), 0xd8);
        const __m256i in = _mm256_and_si256(_mm256_cmpgt_epi16(sum, below), _mm256_cmpgt_epi16(above, sum));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), in);
    }
    return x;
}
#endif

// One row of the brightness test: 2 r + 3 g + b within [lo, hi].
void BrightnessRow(const Pixel* src, std::uint16_t* dst, int w, int lo, int hi)
{
    int x = 0;
#if defined(__x86_64__)
    if (nRowIsa::Level() == nRowIsa::kAVX2)
        x = BrightnessRowAVX2(src, dst, w, lo, hi);
#endif
#if defined(__SSE2__)
    // The compares are strict, hence lo - 1 and hi + 1. The 32-bit lanes hold the bounds without
    // clamping. After the AVX2 loop at most one group of eight is left here.
    const __m128i byte = _mm_set1_epi32(0xff), vlo = _mm_set1_epi32(lo - 1), vhi = _mm_set1_epi32(hi + 1);
    auto four = [&](const Pixel* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i r = _mm_and_si128(_mm_srli_epi32(v, 8), byte);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(v, 16), byte);
        const __m128i b = _mm_srli_epi32(v, 24);
        const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_add_epi32(r, r), _mm_add_epi32(_mm_add_epi32(g, g), g)), b);
        return _mm_and_si128(_mm_cmpgt_epi32(sum, vlo), _mm_cmplt_epi32(sum, vhi));
    };
    for (; x + 8 <= w; x += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packs_epi32(four(src + x), four(src + x + 4)));
#endif
    for (; x < w; ++x) {
        const Pixel p = src[x];
        const int s = 2 * int((p >> 8) & 0xffu) + 3 * int((p >> 16) & 0xffu) + int(p >> 24);
        dst[x] = s >= lo && s <= hi ? 0xffff : 0;
    }
}

// One pixel of the colour test (mode 1): the un-premultiplied colour bytes
// within lo[k] .. hi[k] (k = 1 .. 3).
inline bool ColourMatch(Pixel p, const int* lo, const int* hi)
{
    // With alpha 0 each colour counts as 0, whatever its byte, so a transparent pixel matches only
    // when all three ranges contain 0.
    const unsigned a = p & 0xffu;
    for (int k = 1; k < 4; ++k) {
        const int c = int(Unmul((p >> (8 * k)) & 0xffu, a));
        if (c < lo[k] || c > hi[k])
            return false;
    }
    return true;
}

#if defined(__x86_64__)
// The colour test over opaque pixels from x on, sixteen at a time, while every pixel of a
// group is opaque: the bytes test of ColourRow below. Answers where it stopped.
__attribute__((target("avx2"))) int OpaqueColourAVX2(const Pixel* src, std::uint16_t* dst, int x, int w, Pixel lo,
                                                     Pixel span, bool none)
{
    const __m256i alpha = _mm256_set1_epi32(0xff), vlo = _mm256_set1_epi32(int(lo)), vspan = _mm256_set1_epi32(int(span));
    const __m256i ones = _mm256_set1_epi32(-1), match = none ? _mm256_setzero_si256() : ones;
    for (; x + 16 <= w; x += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x + 8));
        const __m256i opaque = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_and_si256(a, alpha), alpha),
                                                _mm256_cmpeq_epi32(_mm256_and_si256(b, alpha), alpha));
        // One pixel that is not opaque stops the loop before any of its group is written. The
        // caller then takes eight pixels through its general path and tries again.
        if (!_mm256_testc_si256(opaque, ones))
            break;
        const __m256i da = _mm256_sub_epi8(a, vlo), db = _mm256_sub_epi8(b, vlo);
        const __m256i ina = _mm256_cmpeq_epi32(_mm256_cmpeq_epi8(_mm256_min_epu8(da, vspan), da), ones);
        const __m256i inb = _mm256_cmpeq_epi32(_mm256_cmpeq_epi8(_mm256_min_epu8(db, vspan), db), ones);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x),
                            _mm256_and_si256(_mm256_permute4x64_epi64(_mm256_packs_epi32(ina, inb), 0xd8), match));
    }
    return x;
}
#endif

// One row of the colour test. For c <= a, c * 255 / a lies in [lo, hi] when
// lo * a <= c * 255 < (hi + 1) * a, exact in single precision once the
// bounds are kept to -1 .. 256; other pixels take the exact division.
void ColourRow(const Pixel* src, std::uint16_t* dst, int w, const int* lo, const int* hi)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i byte = _mm_set1_epi32(0xff), zero = _mm_setzero_si128();
    __m128 flo[4], fhi[4];
    for (int k = 1; k < 4; ++k) {
        // Products reach at most 256 * 255 = 65280, which a float holds exactly. At alpha 128 with
        // a range of 120 .. 127, byte 64 gives 15360 <= 16320 < 16384 and matches, in line with
        // its quotient 127.
        flo[k] = _mm_set1_ps(float(std::clamp(lo[k], 0, 256)));
        fhi[k] = _mm_set1_ps(float(std::clamp(hi[k], -1, 255) + 1));
    }
    // A transparent pixel has 0 on both sides of the strict upper compare and would fail whatever
    // the range, so its answer is worked out once here and merged in by mask.
    const __m128i blackMatches = _mm_set1_epi32(ColourMatch(0, lo, hi) ? -1 : 0);
    const __m128 k255 = _mm_set1_ps(255.0f);
    // Opaque pixels keep their colour bytes: each lies in [l, l + span] (bytes, the alpha
    // byte's range whole), none when a range is empty.
    Pixel byteLo = 0, byteSpan = 0xffu;
    bool noneOpaque = false;
    for (int k = 1; k < 4; ++k) {
        const int l = std::max(lo[k], 0), h = std::min(hi[k], 255);
        // A span held at 0 would still match one value, so an empty range needs this flag to clear
        // the result. It also covers an l above 255, whose cut-down byte in byteLo is then of no
        // consequence.
        noneOpaque |= l > h;
        byteLo |= Pixel(std::max(l, 0) & 0xff) << (8 * k);
        byteSpan |= Pixel(std::max(h - l, 0)) << (8 * k);
    }
    const __m128i vlo = _mm_set1_epi32(int(byteLo)), vspan = _mm_set1_epi32(int(byteSpan));
    const __m128i ones = _mm_set1_epi32(-1), opaqueMatch = noneOpaque ? _mm_setzero_si128() : ones;
    auto four = [&](const Pixel* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i a = _mm_and_si128(v, byte);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, byte)) == 0xffff) {
            const __m128i d = _mm_sub_epi8(v, vlo);
            return _mm_and_si128(_mm_cmpeq_epi32(_mm_cmpeq_epi8(_mm_min_epu8(d, vspan), d), ones), opaqueMatch);
        }
        __m128i c[4];
        c[1] = _mm_and_si128(_mm_srli_epi32(v, 8), byte);
        c[2] = _mm_and_si128(_mm_srli_epi32(v, 16), byte);
        c[3] = _mm_srli_epi32(v, 24);
        const __m128i over =
            _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(c[1], a), _mm_cmpgt_epi32(c[2], a)), _mm_cmpgt_epi32(c[3], a));
        // A colour byte above its alpha makes the quotient wrap, which the float inequality does
        // not model, so all four pixels take the exact test.
        if (_mm_movemask_epi8(over))
            return _mm_set_epi32(ColourMatch(p[3], lo, hi) ? -1 : 0, ColourMatch(p[2], lo, hi) ? -1 : 0,
                                 ColourMatch(p[1], lo, hi) ? -1 : 0, ColourMatch(p[0], lo, hi) ? -1 : 0);
        const __m128 fa = _mm_cvtepi32_ps(a);
        __m128 in = _mm_castsi128_ps(_mm_set1_epi32(-1));
        for (int k = 1; k < 4; ++k) {
            const __m128 s = _mm_mul_ps(_mm_cvtepi32_ps(c[k]), k255);
            in = _mm_and_ps(in, _mm_and_ps(_mm_cmpge_ps(s, _mm_mul_ps(flo[k], fa)),
                                           _mm_cmplt_ps(s, _mm_mul_ps(fhi[k], fa))));
        }
        const __m128i transparent = _mm_cmpeq_epi32(a, zero);
        return _mm_or_si128(_mm_andnot_si128(transparent, _mm_castps_si128(in)),
                            _mm_and_si128(transparent, blackMatches));
    };
#if defined(__x86_64__)
    const bool avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
#else
    const bool avx2 = false;
#endif
    for (; x + 8 <= w; x += 8) {
#if defined(__x86_64__)
        // x may advance by several sixteens or not at all. With fewer than eight pixels left the
        // plain loop finishes the row; otherwise the eight at x go through four, which moves x on
        // even where the AVX2 loop could not.
        if (avx2 && (x = OpaqueColourAVX2(src, dst, x, w, byteLo, byteSpan, noneOpaque)) + 8 > w)
            break;
#endif
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packs_epi32(four(src + x), four(src + x + 4)));
    }
#endif
    for (; x < w; ++x)
        dst[x] = ColourMatch(src[x], lo, hi) ? 0xffff : 0;
}

// Applies one set of bounds to the rows first .. last, inclusive. Each row writes only its own
// samples and Run changes no member, so separate row ranges can run at the same time. The image
// and the mask are borrowed and must outlive the job.
class cFloodMaskJob : public nOS::cParallelProcess {
public:
    cFloodMaskJob(const RGBABlock* image, MaskBlock* out, int w, int mode, const int (&lo)[4], const int (&hi)[4])
        : mImage(image), mOut(out), mW(w), mMode(mode)
    {
        for (int k = 0; k < 4; ++k)
            mLo[k] = lo[k], mHi[k] = hi[k];
    }
    void Apply() override {}
    void Run(int first, int last) override
    {
        if (mMode == 0 || mMode == 2 || mMode == 3) {
            Pixel lo = 0, span = 0;
            bool none = false;
            for (int k = 0; k < 4; ++k) {
                // Only a negative tolerance leaves a range empty: 100 with -5 gives 105 .. 95. An
                // l above 255 would spill into the next byte of lo, but none is set then and lo
                // goes unused.
                const int l = std::max(mLo[k], 0), h = std::min(mHi[k], 255);
                none |= l > h;
                lo |= Pixel(l) << (8 * k);
                span |= Pixel(std::max(h - l, 0)) << (8 * k);
            }
            for (int y = first; y <= last; ++y) {
                // Image and mask can differ in width, so each is stepped by its own.
                const Pixel* src = mImage->pixels + std::size_t(y) * std::size_t(mImage->width);
                std::uint16_t* dst = mOut->samples + std::size_t(y) * std::size_t(mOut->width);
                // No byte lies in an empty range, so modes 0 and 2 match nothing, while the
                // inverted mode 3 matches the whole row.
                if (none)
                    std::fill(dst, dst + mW, std::uint16_t(mMode == 3 ? 0xffff : 0));
                else
                    ByteRangeRow(src, dst, mW, lo, span, mMode == 3);
            }
            return;
        }
        if (mMode == 1) {
            for (int y = first; y <= last; ++y)
                ColourRow(mImage->pixels + std::size_t(y) * std::size_t(mImage->width),
                          mOut->samples + std::size_t(y) * std::size_t(mOut->width), mW, mLo, mHi);
            return;
        }
        for (int y = first; y <= last; ++y)
            BrightnessRow(mImage->pixels + std::size_t(y) * std::size_t(mImage->width),
                          mOut->samples + std::size_t(y) * std::size_t(mOut->width), mW, mLo[0], mHi[0]);
    }
    using nOS::cParallelProcess::Run;

private:
    const RGBABlock* mImage;
    MaskBlock* mOut;
    int mW;
    int mMode;
    // Entries 0 to 3 stand for alpha, red, green and blue. Mode 1 ignores entry 0, and mode 4
    // keeps its brightness bounds there.
    int mLo[4], mHi[4];
};

} // namespace

void FillFloodMask(ToolContext* context, MaskBlock* out, Pixel seed, int tolerance, int mode)
{
    if (!context || !context->Image || !context->Image->pixels || !out || !out->samples)
        return;
    // The smallest of the three sizes keeps reads inside the image and writes inside the mask.
    // Samples beyond it keep their old values.
    const int w = std::min({context->Width, context->Image->width, int(out->width)});
    const int h = std::min({context->Height, context->Image->height, int(out->height)});
    if (w < 1 || h < 1)
        return;
    if (mode != 0 && mode != 1 && mode != 2 && mode != 4)
        mode = 3;
    // Limits 6 * t to about 6.3 million, so the bounds below cannot overflow an int.
    const int t = std::clamp(tolerance, -(1 << 20), 1 << 20);
    Pixel ref = seed;
    if (mode == 3)
        ref = context->ColorB ? *context->ColorB : Pixel(0xff);
    int c[4] = {int(nPixel::Alpha(ref)), int(nPixel::Red(ref)), int(nPixel::Green(ref)), int(nPixel::Blue(ref))};
    int lo[4], hi[4];
    // Mode 1 compares un-premultiplied bytes, so its reference has to be divided by alpha as well;
    // the other modes compare stored bytes.
    if (mode == 1)
        for (int k = 1; k < 4; ++k)
            c[k] = int(Unmul(unsigned(c[k]), unsigned(c[0])));
    if (mode == 4) {
        const int s = 2 * c[1] + 3 * c[2] + c[3];
        // The weights add up to 6, so moving each colour byte by t moves the sum by 6 * t. Red 10,
        // green 20 and blue 30 give 110, and a tolerance of 2 accepts 98 .. 122.
        lo[0] = s - 6 * t;
        hi[0] = s + 6 * t;
        lo[1] = lo[2] = lo[3] = hi[1] = hi[2] = hi[3] = 0;
    } else {
        for (int k = 0; k < 4; ++k)
            lo[k] = c[k] - t, hi[k] = c[k] + t;
        // Full colour ranges leave alpha as the only byte that decides.
        if (mode == 2)
            for (int k = 1; k < 4; ++k)
                lo[k] = 0, hi[k] = 255;
    }
    cFloodMaskJob job(context->Image, out, w, mode, lo, hi);
    job.RunMulti(0, h - 1);
}

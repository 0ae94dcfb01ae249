#include "formats/deeppack.h"
#include "core/cpuinfo.h"
#include "formats/deep.h"
#include "formats/deeppackisa.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

static_assert(std::endian::native == std::endian::little, "packed pixels are stored in memory order");

namespace {

constexpr int kMaxRun = 124;

// Whether AVX2 is used where it helps: where the processor has it (tests switch it off).
#if defined(__x86_64__)
using nOS::nCPUInfo::HasAVX2;

const bool sgHasAVX2 = HasAVX2();
bool sgAVX2 = sgHasAVX2;
#else
constexpr bool sgHasAVX2 = false;
bool sgAVX2 = false;
#endif

// Pixel forms: whole 32-bit pixels, or red, green and blue only.
struct Deep32 {
    static constexpr int kBytes = 4;
    static bool Eq(Pixel a, Pixel b) { return a == b; }
    static void Put(signed char* out, Pixel p) { std::memcpy(out, &p, 4); }
    static void PutRun(signed char* out, Pixel const* p, int n) { std::memcpy(out, p, std::size_t(n) * 4); }
};

struct Deep24 {
    static constexpr int kBytes = 3;
    static bool Eq(Pixel a, Pixel b) { return ((a ^ b) & 0xffffff00u) == 0; }
    static void Put(signed char* out, Pixel p)
    {
        out[0] = static_cast<signed char>(nPixel::Red(p));
        out[1] = static_cast<signed char>(nPixel::Green(p));
        out[2] = static_cast<signed char>(nPixel::Blue(p));
    }
    static void PutRun(signed char* out, Pixel const* p, int n)
    {
        for (int i = 0; i < n; ++i)
            Put(out + 3 * i, p[i]);
    }
};

// Output sinks: one writes the bytes, the other only counts them.
template <class F>
struct Writer {
    static constexpr bool kLiteral32 = F::kBytes == 4;
    signed char* out;
    int size = 0;
    void Byte(int c) { out[size++] = static_cast<signed char>(c); }
    void One(Pixel p)
    {
        F::Put(out + size, p);
        size += F::kBytes;
    }
    void Run(Pixel const* p, int n)
    {
        F::PutRun(out + size, p, n);
        size += F::kBytes * n;
    }
};

template <class F>
struct Counter {
    static constexpr bool kLiteral32 = false;
    int size = 0;
    void Byte(int) { ++size; }
    void One(Pixel) { size += F::kBytes; }
    void Run(Pixel const*, int n) { size += F::kBytes * n; }
};

// Equality of pixels four at a time: lane masks of equal pixels (all ones) as bit masks,
// four bits per pixel.
#if defined(__SSE2__)
inline __m128i Load4(Pixel const* p) { return _mm_loadu_si128(reinterpret_cast<__m128i const*>(p)); }
inline void Store4(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

template <class F>
inline unsigned EqMask4(__m128i a, __m128i b)
{
    if constexpr (F::kBytes == 4)
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi32(a, b)));
    else
    {
        const __m128i colour = _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi32(int(0xffffff00u)));
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi32(colour, _mm_setzero_si128())));
    }
}
#endif

// The first k in [from, to) where p[k] equals p[k + 1] (p[to] is read), or to.
template <class F>
inline int FirstEqualPair(Pixel const* p, int from, int to)
{
    int k = from;
#if defined(__SSE2__)
    for (; k + 4 <= to; k += 4) {
        const unsigned eq = EqMask4<F>(Load4(p + k), Load4(p + k + 1));
        if (eq)
            return k + std::countr_zero(eq) / 4;
    }
#endif
    while (k < to && !F::Eq(p[k], p[k + 1]))
        ++k;
    return k;
}

// The first k in [from, to) where a[k] differs from b[k], or to.
template <class F>
inline int FirstDifferent(Pixel const* a, Pixel const* b, int from, int to)
{
    int k = from;
#if defined(__SSE2__)
    for (; k + 4 <= to; k += 4) {
        const unsigned ne = ~EqMask4<F>(Load4(a + k), Load4(b + k)) & 0xffffu;
        if (ne)
            return k + std::countr_zero(ne) / 4;
    }
#endif
    while (k < to && F::Eq(a[k], b[k]))
        ++k;
    return k;
}

// The first k in [from, to) where p[k] differs from v, or to.
template <class F>
inline int FirstNotEqualTo(Pixel const* p, Pixel v, int from, int to)
{
    int k = from;
#if defined(__SSE2__)
    const __m128i vv = _mm_set1_epi32(int(v));
    for (; k + 4 <= to; k += 4) {
        const unsigned ne = ~EqMask4<F>(Load4(p + k), vv) & 0xffffu;
        if (ne)
            return k + std::countr_zero(ne) / 4;
    }
#endif
    while (k < to && F::Eq(p[k], v))
        ++k;
    return k;
}

// Length of the literal run starting at src[i] (src[i] differs from src[i + 1] or is the
// last pixel): it stops before the first pixel equal to the one after it, at m pixels, or
// at the row end. Pixels are compared only within the row.
template <class F>
inline int LiteralLength(Pixel const* src, int i, int n, int m)
{
    const int to = std::min(i + m, n - 1);
    const int k = FirstEqualPair<F>(src, i + 1, to);
    return k < to ? k - i : m;
}

// The end of a 32-bit literal run from src[k] on (o is where src[k] goes): the rest of
// Literal32 below.
inline int Literal32From(Pixel const* src, int i, int m, int to, int k, signed char* o, signed char* out)
{
#if defined(__SSE2__)
    for (; k + 4 <= to; k += 4) {
        const __m128i v = Load4(src + k);
        const unsigned eq = EqMask4<Deep32>(v, Load4(src + k + 1));
        if (eq) {
            const int stop = k + std::countr_zero(eq) / 4;
            std::memcpy(o, src + k, std::size_t(stop - k) * 4);
            out[0] = static_cast<signed char>(stop - i - 1);
            return stop - i;
        }
        Store4(o, v);
        o += 16;
    }
#endif
    while (k < to && src[k] != src[k + 1]) {
        std::memcpy(o, src + k, 4);
        o += 4;
        ++k;
    }
    int j = k - i;
    if (k >= to) {
        // No stop within the row: the run takes m pixels, the last pixel of the row included.
        std::memcpy(o, src + k, std::size_t(m - j) * 4);
        j = m;
    }
    out[0] = static_cast<signed char>(j - 1);
    return j;
}

// A whole 32-bit literal run at src[i] written to out (control byte first), found and copied
// in one pass; answers its length. Nothing is written past the run.
inline int Literal32(Pixel const* src, int i, int n, int m, signed char* out)
{
    std::memcpy(out + 1, src + i, 4);
    return Literal32From(src, i, m, std::min(i + m, n - 1), i + 1, out + 5, out);
}

#if defined(__x86_64__)
// The same eight pixels at a time. The last pairs of the run are checked in a block that
// overlaps pairs already checked, and the last pixels are copied in a block that ends with
// the run (rewriting pixels of the run already written): no step goes pixel by pixel.
__attribute__((target("avx2"))) inline __m256i Load8(Pixel const* p)
{
    return _mm256_loadu_si256(reinterpret_cast<__m256i const*>(p));
}

__attribute__((target("avx2"))) inline void Store8(signed char* o, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v);
}

// The end of a literal run at src[i] before stop, whose pixels from k on are not written yet
// (pixel p goes to out + 1 + 4 (p - i)).
__attribute__((target("avx2"))) inline int Finish32(Pixel const* src, int i, int k, int stop, signed char* out)
{
    if (stop - 8 >= i)
        Store8(out + 1 + 4 * (stop - 8 - i), Load8(src + stop - 8));
    else
        std::memcpy(out + 1 + 4 * (k - i), src + k, std::size_t(stop - k) * 4);
    out[0] = static_cast<signed char>(stop - i - 1);
    return stop - i;
}

__attribute__((target("avx2"))) int Literal32AVX2(Pixel const* src, int i, int n, int m, signed char* out)
{
    const int to = std::min(i + m, n - 1); // pairs (k, k + 1) are looked at for k in [i + 1, to)
    if (to - i <= 8)
        return Literal32(src, i, n, m, out);
    std::memcpy(out + 1, src + i, 4);
    int k = i + 1;
    for (; k + 16 <= to; k += 16) {
        const __m256i v0 = Load8(src + k), v1 = Load8(src + k + 8);
        const __m256i e0 = _mm256_cmpeq_epi32(v0, Load8(src + k + 1));
        const __m256i e1 = _mm256_cmpeq_epi32(v1, Load8(src + k + 9));
        const __m256i any = _mm256_or_si256(e0, e1);
        if (!_mm256_testz_si256(any, any)) {
            if (const unsigned eq = unsigned(_mm256_movemask_epi8(e0)))
                return Finish32(src, i, k, k + std::countr_zero(eq) / 4, out);
            Store8(out + 1 + 4 * (k - i), v0);
            return Finish32(src, i, k + 8, k + 8 + std::countr_zero(unsigned(_mm256_movemask_epi8(e1))) / 4, out);
        }
        Store8(out + 1 + 4 * (k - i), v0);
        Store8(out + 1 + 4 * (k + 8 - i), v1);
    }
    for (; k + 8 <= to; k += 8) {
        const __m256i v = Load8(src + k);
        const unsigned eq = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi32(v, Load8(src + k + 1))));
        if (eq)
            return Finish32(src, i, k, k + std::countr_zero(eq) / 4, out);
        Store8(out + 1 + 4 * (k - i), v);
    }
    if (k < to) {
        const int b = to - 8;
        const unsigned eq = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi32(Load8(src + b), Load8(src + b + 1)))) &
                            ~((1u << (4 * (k - b))) - 1);
        if (eq)
            return Finish32(src, i, k, b + std::countr_zero(eq) / 4, out);
    }
    // No stop within the row: the run takes m pixels, the last pixel of the row included.
    Store8(out + 1 + 4 * (m - 8), Load8(src + i + m - 8));
    out[0] = static_cast<signed char>(m - 1);
    return m;
}
#else
inline int Literal32AVX2(Pixel const* src, int i, int n, int m, signed char* out)
{
    return Literal32(src, i, n, m, out);
}
#endif

// Which literal scan a packer uses: the one the processor has, chosen per run or fixed.
enum eIsa { kAnyIsa, kSse2, kAvx2 };

// Emits a repeat or a literal run at src[i] (at least two pixels remain); answers the
// pixels consumed.
template <class F, eIsa Isa = kAnyIsa, class S>
inline int PlainRun(Pixel const* src, int i, int n, S& sink)
{
    const int m = std::min(kMaxRun, n - i);
    if (F::Eq(src[i], src[i + 1])) {
        const int r = FirstNotEqualTo<F>(src, src[i], i + 2, i + m) - i;
        sink.Byte(1 - r);
        sink.One(src[i]);
        return r;
    }
    if constexpr (S::kLiteral32) {
        signed char* o = sink.out + sink.size;
        int j;
        if constexpr (Isa == kAvx2)
            j = Literal32AVX2(src, i, n, m, o);
        else if constexpr (Isa == kSse2)
            j = Literal32(src, i, n, m, o);
        else
            j = sgAVX2 ? Literal32AVX2(src, i, n, m, o) : Literal32(src, i, n, m, o);
        sink.size += 1 + 4 * j;
        return j;
    }
    const int j = LiteralLength<F>(src, i, n, m);
    sink.Byte(j - 1);
    sink.Run(src + i, j);
    return j;
}

template <class F, eIsa Isa = kAnyIsa, class S>
inline void Pack(Pixel const* src, int n, S& sink)
{
    int i = 0;
    while (n - i > 1)
        i += PlainRun<F, Isa>(src, i, n, sink);
    if (n - i == 1) {
        sink.Byte(0);
        sink.One(src[i]);
    }
}

template <class F, class S>
void PackAnim(Pixel const* cur, Pixel const* prev, int n, Pixel const* above, S& sink)
{
    int i = 0;
    while (n - i > 1) {
        const int m = std::min(kMaxRun, n - i);
        if (F::Eq(cur[i], prev[i])) {
            const int k = FirstDifferent<F>(cur, prev, i + 1, i + m) - i;
            sink.Byte(0x80);
            sink.Byte(k);
            i += k;
        } else if (above && F::Eq(above[i], cur[i])) {
            const Pixel up = above[i];
            const int k = FirstNotEqualTo<F>(cur, up, i + 1, i + m) - i;
            sink.Byte(0x80);
            sink.Byte(-k);
            i += k;
        } else {
            i += PlainRun<F>(cur, i, n, sink);
        }
    }
    if (n - i == 1) {
        sink.Byte(0);
        sink.One(cur[i]);
    }
}

} // namespace

int DeepPack(Pixel const* src, signed char* out, int n)
{
    Writer<Deep32> w{out};
    Pack<Deep32>(src, n, w);
    return w.size;
}

namespace {

// Rows of a tile lie far apart in the image, where the processor does not fetch ahead by
// itself: the start of the row a few rows down is asked for while this one is done (for
// writing when the rows are written). Rows that follow each other in memory are left to the
// processor.
constexpr int kAhead = 8, kAheadBytes = 512;

template <bool Write>
inline void FetchRowAhead(Pixel const* row, std::ptrdiff_t stride, int w, int y, int h)
{
    if (stride == w || y + kAhead >= h)
        return;
    const char* ahead = reinterpret_cast<const char*>(row + kAhead * stride);
    const int bytes = std::min(w * 4, kAheadBytes);
    for (int b = 0; b < bytes; b += 64)
        __builtin_prefetch(ahead + b, Write ? 1 : 0);
}

template <eIsa Isa>
inline int PackRect(Pixel const* src, signed char* out, int w, int h, int skip)
{
    Writer<Deep32> sink{out};
    const std::ptrdiff_t stride = std::ptrdiff_t(w) + skip;
    for (int y = 0; y < h; ++y, src += stride) {
        FetchRowAhead<false>(src, stride, w, y, h);
        Pack<Deep32, Isa>(src, w, sink);
    }
    return sink.size;
}

// Packing a band reads one stream and writes one per tile, more than the processor follows
// by itself: the source a few tiles on and the bytes after this tile's next row are asked
// for (addresses only; nothing is read there).
constexpr std::uintptr_t kBandReadAhead = 1024, kBandWriteFrom = 256, kBandWriteTo = 576;

inline void FetchBandAhead(Pixel const* src, signed char const* out)
{
    const std::uintptr_t in = reinterpret_cast<std::uintptr_t>(src) + kBandReadAhead;
    for (std::uintptr_t b = 0; b < 256; b += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(in + b));
    const std::uintptr_t o = reinterpret_cast<std::uintptr_t>(out);
    for (std::uintptr_t b = kBandWriteFrom; b < kBandWriteTo; b += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(o + b), 1);
}

template <eIsa Isa>
inline void PackBand(Pixel const* src, std::ptrdiff_t stride, int w, int h, int tileW, signed char* const* outs,
                     int* sizes)
{
    const int count = (w + tileW - 1) / tileW;
    for (int k = 0; k < count; ++k)
        sizes[k] = 0;
    for (int y = 0; y < h; ++y, src += stride) {
        FetchRowAhead<false>(src, stride, w, y, h);
        for (int k = 0, x = 0; k < count; ++k, x += tileW) {
            if (!outs[k])
                continue;
            Writer<Deep32> sink{outs[k] + sizes[k]};
            FetchBandAhead(src + x, sink.out);
            Pack<Deep32, Isa>(src + x, std::min(tileW, w - x), sink);
            sizes[k] += sink.size;
        }
    }
}

// The AVX2 forms, with the literal scan inlined.
#if defined(__x86_64__)
#define DEEP_AVX2 __attribute__((target("avx2"), flatten))
#else
#define DEEP_AVX2
#endif

DEEP_AVX2 int PackRectAVX2(Pixel const* src, signed char* out, int w, int h, int skip)
{
    return PackRect<kAvx2>(src, out, w, h, skip);
}

DEEP_AVX2 void PackBandAVX2(Pixel const* src, std::ptrdiff_t stride, int w, int h, int tileW,
                            signed char* const* outs, int* sizes)
{
    PackBand<kAvx2>(src, stride, w, h, tileW, outs, sizes);
}

} // namespace

int DeepPackRect(Pixel const* src, signed char* out, int w, int h, int skip)
{
    if (w < 1 || h < 1)
        return 0;
    return sgAVX2 ? PackRectAVX2(src, out, w, h, skip) : PackRect<kSse2>(src, out, w, h, skip);
}

void DeepPackBand(Pixel const* src, std::ptrdiff_t stride, int w, int h, int tileW, signed char* const* outs,
                  int* sizes)
{
    if (w < 1 || tileW < 1)
        return;
    if (sgAVX2)
        PackBandAVX2(src, stride, w, h, tileW, outs, sizes);
    else
        PackBand<kSse2>(src, stride, w, h, tileW, outs, sizes);
}

int DeepPack24(Pixel const* src, signed char* out, int n)
{
    Writer<Deep24> w{out};
    Pack<Deep24>(src, n, w);
    return w.size;
}

int DeepPackAnim(Pixel const* cur, Pixel const* prev, signed char* out, int n, Pixel const* above)
{
    Writer<Deep32> w{out};
    PackAnim<Deep32>(cur, prev, n, above, w);
    return w.size;
}

int DeepPackAnim24(Pixel const* cur, Pixel const* prev, signed char* out, int n, Pixel const* above)
{
    Writer<Deep24> w{out};
    PackAnim<Deep24>(cur, prev, n, above, w);
    return w.size;
}

int DeepPackAnimSize24(Pixel const* cur, Pixel const* prev, int n, Pixel const* above)
{
    Counter<Deep24> c;
    PackAnim<Deep24>(cur, prev, n, above, c);
    return c.size;
}

namespace {

inline void FillPixels(Pixel* dst, Pixel v, int m)
{
#if defined(__SSE2__)
    if (m >= 4) {
        const __m128i vv = _mm_set1_epi32(int(v));
        int k = 0;
        for (; k + 4 <= m; k += 4)
            Store4(dst + k, vv);
        if (k < m)
            Store4(dst + m - 4, vv);
        return;
    }
#endif
    for (int k = 0; k < m; ++k)
        dst[k] = v;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FillPixelsAVX2(Pixel* dst, Pixel v, int m)
{
    if (m < 8)
        return FillPixels(dst, v, m);
    const __m256i vv = _mm256_set1_epi32(int(v));
    int k = 0;
    for (; k + 8 <= m; k += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), vv);
    if (k < m)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + m - 8), vv);
}

#else
inline void FillPixelsAVX2(Pixel* dst, Pixel v, int m) { FillPixels(dst, v, m); }
#endif

// Pixels as they are copied: as stored, or with every colour byte limited to its alpha
// (the low byte); one, four or (with AVX2) eight at a time.
struct AsStored {
    static Pixel One(Pixel p) { return p; }
#if defined(__SSE2__)
    static __m128i Four(__m128i p) { return p; }
#endif
#if defined(__x86_64__)
    __attribute__((target("avx2"))) static __m256i Eight(__m256i p) { return p; }
#endif
};

struct LimitedToAlpha {
    static Pixel One(Pixel p)
    {
        const Pixel a = p & 0xffu;
        Pixel out = a;
        for (int shift = 8; shift < 32; shift += 8)
            out |= std::min((p >> shift) & 0xffu, a) << shift;
        return out;
    }
#if defined(__SSE2__)
    static __m128i Four(__m128i p)
    {
        __m128i a = _mm_and_si128(p, _mm_set1_epi32(0xff));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        return _mm_min_epu8(p, a);
    }
#endif
#if defined(__x86_64__)
    __attribute__((target("avx2"))) static __m256i Eight(__m256i p)
    {
        const __m256i alpha = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4,
                                               8, 8, 8, 8, 12, 12, 12, 12);
        return _mm256_min_epu8(p, _mm256_shuffle_epi8(p, alpha));
    }
#endif
};

// Copies m pixels from packed bytes, 16 bytes at a time; the last block overlaps
// the one before it rather than going past m (writing the same pixels again).
template <class Form>
inline void CopyPixels(Pixel* dst, unsigned char const* src, int m)
{
#if defined(__SSE2__)
    if (m >= 4) {
        int k = 0;
        for (; k + 4 <= m; k += 4)
            Store4(dst + k, Form::Four(_mm_loadu_si128(reinterpret_cast<__m128i const*>(src + 4 * k))));
        if (k < m)
            Store4(dst + m - 4, Form::Four(_mm_loadu_si128(reinterpret_cast<__m128i const*>(src + 4 * (m - 4)))));
        return;
    }
#endif
    for (int k = 0; k < m; ++k) {
        Pixel p;
        std::memcpy(&p, src + 4 * k, 4);
        dst[k] = Form::One(p);
    }
}

#if defined(__x86_64__)
// The same 32 bytes at a time, where the processor has AVX2: half the stores, which counts
// when the rows go to lines not in the cache.
template <class Form>
__attribute__((target("avx2"))) void CopyPixelsAVX2(Pixel* dst, unsigned char const* src, int m)
{
    if (m < 8)
        return CopyPixels<Form>(dst, src, m);
    int k = 0;
    for (; k + 8 <= m; k += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k),
                            Form::Eight(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + 4 * k))));
    if (k < m)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + m - 8),
                            Form::Eight(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(src + 4 * (m - 8)))));
}
#else
template <class Form>
inline void CopyPixelsAVX2(Pixel* dst, unsigned char const* src, int m)
{
    CopyPixels<Form>(dst, src, m);
}
#endif

// Copies and fills with 32-byte vectors or with 16-byte ones; with Limit every colour byte
// is limited to its pixel's alpha.
template <bool Avx, bool Limit = false>
inline void CopyRun(Pixel* dst, unsigned char const* src, int m)
{
    using Form = std::conditional_t<Limit, LimitedToAlpha, AsStored>;
    if constexpr (Avx)
        CopyPixelsAVX2<Form>(dst, src, m);
    else
        CopyPixels<Form>(dst, src, m);
}

template <bool Avx, bool Limit = false>
inline void FillRun(Pixel* dst, Pixel v, int m)
{
    if constexpr (Limit)
        v = LimitedToAlpha::One(v);
    if constexpr (Avx)
        FillPixelsAVX2(dst, v, m);
    else
        FillPixels(dst, v, m);
}

// Reads runs until n pixels are accounted for; with Filler a 0x80 byte is skipped. With
// Limit the colours are limited to the alpha.
template <bool Filler, bool Avx, bool Limit = false>
inline unsigned char const* Unpack(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n)
{
    if (n < 1)
        return src;
    unsigned char const* p = src;
    unsigned char const* const end = src + srcSize;
    while (n >= 1) {
        if (p == end)
            return nullptr;
        const int c = static_cast<signed char>(*p++);
        if (Filler && c == -128)
            continue;
        if (c >= 0) {
            const int run = c + 1;
            if (std::size_t(end - p) < std::size_t(run) * 4)
                return nullptr;
            const int m = std::min(run, n);
            CopyRun<Avx, Limit>(dst, p, m);
            dst += m;
            p += std::size_t(run) * 4;
            n -= run;
        } else {
            const int run = 1 - c;
            if (end - p < 4)
                return nullptr;
            const int m = std::min(run, n);
            Pixel v;
            std::memcpy(&v, p, 4);
            FillRun<Avx, Limit>(dst, v, m);
            dst += m;
            p += 4;
            n -= run;
        }
    }
    return p;
}

template <bool Avx>
inline void UnpackBand(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, DeepTileRows* tiles)
{
    const int count = (w + tileW - 1) / tileW;
    for (int y = 0; y < h; ++y, dst += stride) {
        FetchRowAhead<true>(dst, stride, w, y, h);
        for (int k = 0, x = 0; k < count; ++k, x += tileW) {
            DeepTileRows& t = tiles[k];
            if (!t.at)
                continue;
            unsigned char const* q = Unpack<true, Avx>(dst + x, t.at, t.left, std::min(tileW, w - x));
            if (!q) {
                t.at = nullptr;
                t.failed = true;
                continue;
            }
            // The tiles are read side by side, more streams than the processor follows: the
            // bytes of the row after next are asked for, guessing it as long as this one.
            const std::size_t used = std::size_t(q - t.at);
            t.left -= used;
            for (std::size_t b = used, stop = std::min(2 * used, t.left); b < stop; b += 64)
                __builtin_prefetch(q + b);
            t.at = q;
        }
    }
}

// The AVX2 forms, with every copy and fill inlined.

template <bool Filler>
DEEP_AVX2 unsigned char const* UnpackAVX2(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n)
{
    return Unpack<Filler, true>(dst, src, srcSize, n);
}

DEEP_AVX2 unsigned char const* UnpackLimitedAVX2(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n)
{
    return Unpack<true, true, true>(dst, src, srcSize, n);
}

DEEP_AVX2 void UnpackBandAVX2(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, DeepTileRows* tiles)
{
    UnpackBand<true>(dst, stride, w, h, tileW, tiles);
}

#undef DEEP_AVX2

} // namespace

namespace {

inline Pixel PixelAt(unsigned char const* p)
{
    Pixel v;
    std::memcpy(&v, p, 4);
    return v;
}

// Whether no two neighbours among the n packed pixels at p are equal: all pairs compared in
// blocks, the last block overlapping the one before it rather than reading past the run.
// Every pixel is ANDed into all.
inline bool NoEqualNeighbours(unsigned char const* p, int n, Pixel& all)
{
    const int pairs = n - 1;
#if defined(__SSE2__)
    if (pairs >= 4) {
        __m128i any = _mm_setzero_si128();
        __m128i both = _mm_set1_epi32(-1);
        auto step = [&](int k) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 4 * k));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 4 * k + 4));
            any = _mm_or_si128(any, _mm_cmpeq_epi32(a, b));
            both = _mm_and_si128(both, _mm_and_si128(a, b));
        };
        int k = 0;
        for (; k + 4 <= pairs; k += 4)
            step(k);
        if (k < pairs)
            step(pairs - 4);
        both = _mm_and_si128(both, _mm_srli_si128(both, 8));
        both = _mm_and_si128(both, _mm_srli_si128(both, 4));
        all &= Pixel(_mm_cvtsi128_si32(both));
        return _mm_movemask_epi8(any) == 0;
    }
#endif
    bool differ = true;
    for (int k = 0; k < n; ++k) {
        all &= PixelAt(p + 4 * k);
        if (k < pairs && PixelAt(p + 4 * k) == PixelAt(p + 4 * k + 4))
            differ = false;
    }
    return differ;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline bool NoEqualNeighboursAVX2(unsigned char const* p, int n, Pixel& all)
{
    const int pairs = n - 1;
    if (pairs < 8)
        return NoEqualNeighbours(p, n, all);
    __m256i any = _mm256_setzero_si256();
    __m256i both = _mm256_set1_epi32(-1);
    auto step = [&](int k) __attribute__((target("avx2"))) {
        const __m256i a = Load8(reinterpret_cast<Pixel const*>(p + 4 * k));
        const __m256i b = Load8(reinterpret_cast<Pixel const*>(p + 4 * k + 4));
        any = _mm256_or_si256(any, _mm256_cmpeq_epi32(a, b));
        both = _mm256_and_si256(both, _mm256_and_si256(a, b));
    };
    int k = 0;
    for (; k + 8 <= pairs; k += 8)
        step(k);
    if (k < pairs)
        step(pairs - 8);
    __m128i half = _mm_and_si128(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
    half = _mm_and_si128(half, _mm_srli_si128(half, 8));
    half = _mm_and_si128(half, _mm_srli_si128(half, 4));
    all &= Pixel(_mm_cvtsi128_si32(half));
    return _mm256_testz_si256(any, any) != 0;
}
#else
inline bool NoEqualNeighboursAVX2(unsigned char const* p, int n, Pixel& all) { return NoEqualNeighbours(p, n, all); }
#endif

// The control bytes the packers write: a literal or a repeat of at most kMaxRun pixels.
constexpr int kLowestControl = 1 - kMaxRun, kHighestControl = kMaxRun - 1;

template <bool Avx>
inline bool PackedAsRect(unsigned char const* src, std::size_t size, int w, int h, bool* opaque)
{
    Pixel all = ~Pixel(0); // every pixel ANDed
    unsigned char const* p = src;
    unsigned char const* const end = src + size;
    // Every row takes at least a control byte and a pixel per kMaxRun pixels.
    if (size < std::size_t(h) * std::size_t((w + kMaxRun - 1) / kMaxRun) * 5)
        return false;
    for (int y = 0; y < h; ++y) {
        // The run before: its length (0 at the row start), kind and last pixel.
        int prevLength = 0;
        bool prevLiteral = false;
        Pixel prevLast = 0;
        for (int i = 0; i < w;) {
            if (p == end)
                return false;
            const int c = static_cast<signed char>(*p++);
            if (c < kLowestControl || c > kHighestControl)
                return false;
            const bool literal = c >= 0;
            const int run = literal ? c + 1 : 1 - c;
            const std::size_t bytes = literal ? std::size_t(run) * 4 : 4;
            if (run > w - i || std::size_t(end - p) < bytes)
                return false;
            const Pixel first = PixelAt(p);
            if (prevLength > 0) {
                // A literal run shorter than the longest stops only before a repeat; every run
                // but a repeat of the longest ends before a pixel that differs from its last.
                if (literal && prevLiteral && prevLength < kMaxRun)
                    return false;
                if ((prevLiteral || prevLength < kMaxRun) && first == prevLast)
                    return false;
            }
            if (literal) {
                if (!(Avx ? NoEqualNeighboursAVX2(p, run, all) : NoEqualNeighbours(p, run, all)))
                    return false;
            } else {
                all &= first;
            }
            prevLength = run;
            prevLiteral = literal;
            prevLast = literal ? PixelAt(p + bytes - 4) : first;
            p += bytes;
            i += run;
        }
    }
    if (opaque)
        *opaque = (all & 0xffu) == 0xffu;
    return p == end;
}

#if defined(__x86_64__)
__attribute__((target("avx2"), flatten)) bool PackedAsRectAVX2(unsigned char const* src, std::size_t size, int w,
                                                               int h, bool* opaque)
{
    return PackedAsRect<true>(src, size, w, h, opaque);
}
#else
bool PackedAsRectAVX2(unsigned char const* src, std::size_t size, int w, int h, bool* opaque)
{
    return PackedAsRect<false>(src, size, w, h, opaque);
}
#endif

} // namespace

bool DeepPackedAsRect(unsigned char const* src, std::size_t size, int w, int h, bool* opaque)
{
    if (opaque)
        *opaque = false;
    if (w < 1 || h < 1)
        return size == 0;
    // A rectangle of one colour, as flat paper and clear tiles are: every row the same
    // single repeat, so the same five bytes h times.
    if (w >= 2 && w <= kMaxRun && size == std::size_t(h) * 5 && static_cast<signed char>(src[0]) == 1 - w &&
        std::memcmp(src, src + 5, size - 5) == 0) {
        if (opaque)
            *opaque = (PixelAt(src + 1) & 0xffu) == 0xffu;
        return true;
    }
    return sgAVX2 ? PackedAsRectAVX2(src, size, w, h, opaque) : PackedAsRect<false>(src, size, w, h, opaque);
}

bool nDeepPackIsa::UseAVX2(bool on)
{
    if (on && !sgHasAVX2)
        return false;
    sgAVX2 = on;
    return true;
}

unsigned char const* DeepUnpack(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n)
{
    return sgAVX2 ? UnpackAVX2<false>(dst, src, srcSize, n) : Unpack<false, false>(dst, src, srcSize, n);
}

unsigned char const* DecompressPixel(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n)
{
    return sgAVX2 ? UnpackAVX2<true>(dst, src, srcSize, n) : Unpack<true, false>(dst, src, srcSize, n);
}

void TestLimiteAlpha(Pixel const* src, Pixel* dst, int count)
{
    // A block overlapping the last is limited again where src is dst: the same pixels come.
    if (sgAVX2)
        CopyPixelsAVX2<LimitedToAlpha>(dst, reinterpret_cast<unsigned char const*>(src), count);
    else
        CopyPixels<LimitedToAlpha>(dst, reinterpret_cast<unsigned char const*>(src), count);
}

unsigned char const* DecompressPixelLimited(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n)
{
    return sgAVX2 ? UnpackLimitedAVX2(dst, src, srcSize, n) : Unpack<true, false, true>(dst, src, srcSize, n);
}

unsigned char const* DecompressPixelSkip(unsigned char const* src, std::size_t srcSize, int n)
{
    // Each run's length and bytes picked without a branch: whether a run is a literal or a
    // repeat follows the picture and would be mispredicted half the time.
    if (n < 1)
        return src;
    unsigned char const* p = src;
    unsigned char const* const end = src + srcSize;
    while (n >= 1) {
        if (p == end)
            return nullptr;
        const int c = static_cast<signed char>(*p++);
        const bool literal = c >= 0;
        const bool filler = c == -128;
        int run = literal ? c + 1 : 1 - c;
        std::size_t bytes = literal ? std::size_t(run) * 4 : 4;
        run = filler ? 0 : run;
        bytes = filler ? 0 : bytes;
        if (std::size_t(end - p) < bytes)
            return nullptr;
        p += bytes;
        n -= run;
    }
    return p;
}

void DecompressPixelBand(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, DeepTileRows* tiles)
{
    if (w < 1 || tileW < 1)
        return;
    if (sgAVX2)
        UnpackBandAVX2(dst, stride, w, h, tileW, tiles);
    else
        UnpackBand<false>(dst, stride, w, h, tileW, tiles);
}

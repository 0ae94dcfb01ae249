#include "display/displayarea_avx512.h"
#include "core/cpuinfo.h"
#include "display/bilinearrun.h"
#include "display/displayarea_avx2.h"

#include <algorithm>
#include <cstdint>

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
inline __attribute__((always_inline)) void Samples(Pixel const* source, int stride, int lastX, int lastY, int X, int Y, int DX, int DY, Pixel* out, int n)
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

// The two shapes of window: eight pixels by five rows, for steps of at most 6/7 of a
// pixel across and 3/7 down, or four pixels by eight rows, for steps of at most 2/7 across
// and 6/7 down. The top-left pixels of a group of eight then lie within kWide - 1 columns
// and kRows - 1 rows of its window's origin (pixel j lies at most 7 steps from it).
template <int kWide>
struct Shape {
    static constexpr int kRows = kWide == 8 ? 5 : 8;
    static constexpr int kRowBytes = 4 * kWide;
    static bool Fits(int DX, int DY)
    {
        auto span = [](int D) { return 7LL * (D < 0 ? -(long long)D : D); };
        return span(DX) <= (kWide - 2) * 65536LL && span(DY) <= (kRows - 2) * 65536LL;
    }
};

// What the window loop needs of the step (DX, DY), the same for every run: pixel j of a
// group lies (j - f) D past the group's pixel f (f = 7 for a step going back, else 0),
// ahead of it by o = (j - f) D; in the four 16-bit lanes of pixel j are the low 16 bits of
// o for x and for y, and the byte offset in the window of the pixel o reaches from the
// window's origin, whole pixels only, plus the lane's channel.
struct WindowLanes {
    __m512i lowX, lowY, at;
    int fx, fy;
    int wide; // the window's shape: 8 or 4 pixels across, 0 for none
};

inline WindowLanes Lanes(int DX, int DY)
{
    WindowLanes w{};
    w.wide = Shape<8>::Fits(DX, DY) ? 8 : Shape<4>::Fits(DX, DY) ? 4 : 0;
    if (w.wide == 0)
        return w;
    alignas(64) std::uint16_t lowX[32], lowY[32], at[32];
    w.fx = DX < 0 ? 7 : 0;
    w.fy = DY < 0 ? 7 : 0;
    for (int j = 0; j < 8; ++j) {
        const int ox = (j - w.fx) * DX, oy = (j - w.fy) * DY;
        for (int c = 0; c < 4; ++c) {
            lowX[4 * j + c] = std::uint16_t(ox & 0xffff);
            lowY[4 * j + c] = std::uint16_t(oy & 0xffff);
            at[4 * j + c] = std::uint16_t((oy >> 16) * 4 * w.wide + (ox >> 16) * 4 + c);
        }
    }
    w.lowX = _mm512_load_si512(lowX);
    w.lowY = _mm512_load_si512(lowY);
    w.at = _mm512_load_si512(at);
    return w;
}

// As Samples<true> for runs whose groups of eight read a window of the shape kWide (Fits,
// and the window within the picture): the window is loaded once per group and the four
// neighbours of each pixel are picked out of it by byte permutes. Positions go in 16-bit
// lanes: a position's fraction lies in bits 8 to 15 of its low 16 bits, and its whole part
// past the group's pixel f is that of o plus the carry out of the low 16 bits of that
// pixel's position plus o.
template <int kWide>
inline __attribute__((always_inline)) void Window(Pixel const* source, int stride, int X, int Y, int DX, int DY,
                                                  WindowLanes const& w, Pixel* out, int n)
{
    // The rounded position (0.5 up in 1/256) of each group's pixel f.
    int bx = X + w.fx * DX + 128, by = Y + w.fy * DY + 128;
    __m512i sx = _mm512_add_epi16(_mm512_set1_epi16(short(bx)), w.lowX);
    __m512i sy = _mm512_add_epi16(_mm512_set1_epi16(short(by)), w.lowY);
    const __m512i stepX = _mm512_set1_epi16(short(8 * DX)), stepY = _mm512_set1_epi16(short(8 * DY));
    const __m512i weight = _mm512_set1_epi16(0x7f80), four = _mm512_set1_epi16(4);
    const __m512i row = _mm512_set1_epi16(Shape<kWide>::kRowBytes);
    const __mmask64 evenBytes = 0x5555555555555555ull;
    const __m512i pack = _mm512_set_epi64(0, 0, 0, 0, 0x3e3c3a3836343230, 0x2e2c2a2826242220,
                                          0x1e1c1a1816141210, 0x0e0c0a0806040200);
    for (int j = 0; j < n; j += 8) {
        Pixel const* p = source + std::ptrdiff_t(by >> 16) * stride + (bx >> 16);
        // The weights (bits 8 to 15) scaled by 128; a carry where the sum wrapped below o.
        const __m512i wx = _mm512_and_si512(_mm512_srli_epi16(sx, 1), weight);
        const __m512i wy = _mm512_and_si512(_mm512_srli_epi16(sy, 1), weight);
        __m512i l = _mm512_mask_add_epi16(w.at, _mm512_cmplt_epu16_mask(sy, w.lowY), w.at, row);
        l = _mm512_mask_add_epi16(l, _mm512_cmplt_epu16_mask(sx, w.lowX), l, four);
        const __m512i r = _mm512_add_epi16(l, four);
        sx = _mm512_add_epi16(sx, stepX);
        sy = _mm512_add_epi16(sy, stepY);
        bx += 8 * DX;
        by += 8 * DY;
        __m512i tl, tr, bl, br;
        if constexpr (kWide == 8) {
            // Rows k and k + 1 of the window in one vector; the top neighbours from rows 0
            // to 3, the bottom ones from rows 1 to 4.
            auto rows = [p, stride](int k) {
                const __m512i a =
                    _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(p + k * stride)));
                return _mm512_mask_broadcast_i64x4(
                    a, 0xf0, _mm256_loadu_si256(reinterpret_cast<__m256i const*>(p + (k + 1) * stride)));
            };
            const __m512i r01 = rows(0), r23 = rows(2), r12 = rows(1), r34 = rows(3);
            tl = _mm512_maskz_permutex2var_epi8(evenBytes, r01, l, r23);
            tr = _mm512_maskz_permutex2var_epi8(evenBytes, r01, r, r23);
            bl = _mm512_maskz_permutex2var_epi8(evenBytes, r12, l, r34);
            br = _mm512_maskz_permutex2var_epi8(evenBytes, r12, r, r34);
        } else {
            // Rows k to k + 3 of the window in one vector; all eight rows in the two.
            auto rows = [p, stride](int k) {
                __m512i a = _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<__m128i const*>(p + k * stride)));
                for (int i = 1; i < 4; ++i)
                    a = _mm512_mask_broadcast_i32x4(
                        a, __mmask16(0xf << (4 * i)),
                        _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + (k + i) * stride)));
                return a;
            };
            const __m512i r03 = rows(0), r47 = rows(4);
            tl = _mm512_maskz_permutex2var_epi8(evenBytes, r03, l, r47);
            tr = _mm512_maskz_permutex2var_epi8(evenBytes, r03, r, r47);
            bl = _mm512_maskz_permutex2var_epi8(evenBytes, r03, _mm512_add_epi16(l, row), r47);
            br = _mm512_maskz_permutex2var_epi8(evenBytes, r03, _mm512_add_epi16(r, row), r47);
        }
        const __m512i left = Mix<true>(tl, bl, wy), right = Mix<true>(tr, br, wy);
        const __m256i v = _mm512_castsi512_si256(_mm512_permutexvar_epi8(pack, Mix<true>(left, right, wx)));
        if (j + 8 <= n)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), v);
        else
            _mm256_mask_storeu_epi32(out + j, __mmask8((1u << (n - j)) - 1), v);
    }
}

inline __attribute__((always_inline)) void Run(Pixel const* source, int stride, int lastX, int lastY, int X, int Y,
                                               int DX, int DY, WindowLanes const& window, Pixel* out, int n)
{
    n = n < 64 ? n : 64;
    if (n < 1)
        return;
    // A window reaches kWide - 1 columns right and kRows - 1 rows down of its origin.
    if (window.wide == 8 && BilinearRunWithin(X, Y, DX, DY, lastX - 6, lastY - 3, n))
        Window<8>(source, stride, X, Y, DX, DY, window, out, n);
    else if (window.wide == 4 && BilinearRunWithin(X, Y, DX, DY, lastX - 2, lastY - 6, n))
        Window<4>(source, stride, X, Y, DX, DY, window, out, n);
    else if (BilinearRunWithin(X, Y, DX, DY, lastX, lastY, n))
        Samples<true>(source, stride, lastX, lastY, X, Y, DX, DY, out, n);
    else
        Samples<false>(source, stride, lastX, lastY, X, Y, DX, DY, out, n);
}

} // namespace

void MixRows(Pixel const* r0, Pixel const* r1, Pixel* v, int n, int fy)
{
    const __m512i z = _mm512_setzero_si512(), f = _mm512_set1_epi16(short(fy));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512i a = _mm512_loadu_si512(r0 + i), b = _mm512_loadu_si512(r1 + i);
        const __m512i lo = Mix<false>(_mm512_unpacklo_epi8(a, z), _mm512_unpacklo_epi8(b, z), f);
        const __m512i hi = Mix<false>(_mm512_unpackhi_epi8(a, z), _mm512_unpackhi_epi8(b, z), f);
        _mm512_storeu_si512(v + i, _mm512_packus_epi16(lo, hi));
    }
    if (i < n)
        nDisplayAvx2::MixRows(r0 + i, r1 + i, v + i, n - i, fy);
}

void MixPairs(Pixel const* row, int a, int count, std::int32_t const* columns, Pixel* out, int n)
{
    const __m512i z = _mm512_setzero_si512();
    const __m512i evens = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    const __m512i odds = _mm512_add_epi32(evens, _mm512_set1_epi32(1));
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        std::int32_t const* cj = columns + 2 * j;
        const int first = cj[0], span = cj[30] - first;
        if (!(span >= 0 && span < 16 && first - a + 17 <= count)) {
            // Pairs spread wider (reduced views): as the 256-bit loop takes them.
            nDisplayAvx2::MixPairs(row, a, count, cj, out + j, 16);
            continue;
        }
        // Sixteen pixels whose pairs lie within seventeen row pixels take them from two
        // loads, permuted; each channel is mixed in 16 bits.
        const __m512i c0 = _mm512_loadu_si512(cj), c1 = _mm512_loadu_si512(cj + 16);
        const __m512i ix = _mm512_permutex2var_epi32(c0, evens, c1), f = _mm512_permutex2var_epi32(c0, odds, c1);
        Pixel const* p = row + (first - a);
        const __m512i k = _mm512_sub_epi32(ix, _mm512_set1_epi32(first));
        const __m512i l = _mm512_permutexvar_epi32(k, _mm512_loadu_si512(p));
        const __m512i r = _mm512_permutexvar_epi32(k, _mm512_loadu_si512(p + 1));
        const __m512i f2 = _mm512_or_si512(f, _mm512_slli_epi32(f, 16));
        const __m512i lo =
            Mix<false>(_mm512_unpacklo_epi8(l, z), _mm512_unpacklo_epi8(r, z), _mm512_unpacklo_epi32(f2, f2));
        const __m512i hi =
            Mix<false>(_mm512_unpackhi_epi8(l, z), _mm512_unpackhi_epi8(r, z), _mm512_unpackhi_epi32(f2, f2));
        _mm512_storeu_si512(out + j, _mm512_packus_epi16(lo, hi));
    }
    if (j < n)
        nDisplayAvx2::MixPairs(row, a, count, columns + 2 * j, out + j, n - j);
}

bool Available()
{
    static const bool has = nOS::nCPUInfo::HasAVX512VBMI() && __builtin_cpu_supports("avx512vl");
    return has;
}

void BilinearRun(Pixel const* source, int stride, int lastX, int lastY, int X, int Y, int DX, int DY, Pixel* out,
                 int n)
{
    Run(source, stride, lastX, lastY, X, Y, DX, DY, Lanes(DX, DY), out, n);
}

void RowStarts(double ax, double ay, double m01, double m11, double m02, double m12, int top, int n, int* X, int* Y)
{
    const __m512d half = _mm512_set1_pd(0.5), lo = _mm512_set1_pd(-30000.0), hi = _mm512_set1_pd(30000.0);
    const __m512d one16 = _mm512_set1_pd(65536.0);
    const __m512d step = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
    // Each sum and product rounded on its own, as the plain expression (no fused multiply-add).
    auto fixed16 = [&](__m512d a, __m512d m, __m512d ry, __m512d c) {
        __m512d p = _mm512_mul_pd(m, ry);
        asm("" : "+v"(p));
        __m512d v = _mm512_add_pd(a, p);
        asm("" : "+v"(v));
        v = _mm512_sub_pd(_mm512_add_pd(v, c), half);
        asm("" : "+v"(v));
        __m512d t = _mm512_mul_pd(_mm512_min_pd(_mm512_max_pd(v, lo), hi), one16);
        asm("" : "+v"(t));
        t = _mm512_add_pd(t, half);
        return _mm512_cvtpd_epi32(_mm512_roundscale_pd(t, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
    };
    const __m512d vax = _mm512_set1_pd(ax), vay = _mm512_set1_pd(ay), v01 = _mm512_set1_pd(m01),
                  v11 = _mm512_set1_pd(m11), v02 = _mm512_set1_pd(m02), v12 = _mm512_set1_pd(m12);
    for (int k = 0; k < n; k += 8) {
        const __m512d ry = _mm512_add_pd(_mm512_add_pd(_mm512_set1_pd(double(top + k)), step), half);
        const __mmask8 m = __mmask8(n - k >= 8 ? 0xff : (1u << (n - k)) - 1);
        _mm256_mask_storeu_epi32(X + k, m, fixed16(vax, v01, ry, v02));
        _mm256_mask_storeu_epi32(Y + k, m, fixed16(vay, v11, ry, v12));
    }
}

void BilinearRuns(Pixel const* source, int stride, int lastX, int lastY, int DX, int DY, BilinearRunAt const* runs,
                  int count)
{
    const WindowLanes w = Lanes(DX, DY);
    for (int k = 0; k < count; ++k)
        Run(source, stride, lastX, lastY, runs[k].X, runs[k].Y, DX, DY, w, runs[k].out, runs[k].n);
}

#else

bool Available()
{
    return false;
}

void MixRows(Pixel const*, Pixel const*, Pixel*, int, int) {}

void MixPairs(Pixel const*, int, int, std::int32_t const*, Pixel*, int) {}

void BilinearRun(Pixel const*, int, int, int, int, int, int, int, Pixel*, int) {}

void BilinearRuns(Pixel const*, int, int, int, int, int, BilinearRunAt const*, int) {}

void RowStarts(double, double, double, double, double, double, int, int, int*, int*) {}

#endif

} // namespace nDisplayAvx512

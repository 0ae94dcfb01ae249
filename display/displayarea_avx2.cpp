#include "display/displayarea_avx2.h"
#include "display/bilinearrun.h"

#include <algorithm>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace nDisplayAvx2 {

#if defined(__AVX2__)

namespace {

// The pixel pairs at p + i0 ... p + i3, as four 64-bit lanes (plain loads: gathers are
// slow on processors that guard them).
inline __m256i Pairs(Pixel const* p, std::int32_t i0, std::int32_t i1, std::int32_t i2, std::int32_t i3)
{
    auto pair = [p](std::int32_t i) { return _mm_loadl_epi64(reinterpret_cast<__m128i const*>(p + i)); };
    const __m128i lo = _mm_unpacklo_epi64(pair(i0), pair(i1)), hi = _mm_unpacklo_epi64(pair(i2), pair(i3));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

} // namespace

bool Built()
{
    return true;
}

void MixRows(Pixel const* r0, Pixel const* r1, Pixel* v, int n, int fy)
{
    const __m256i z = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    const __m256i w0 = _mm256_set1_epi16(short(256 - fy)), w1 = _mm256_set1_epi16(short(fy));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(r0 + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(r1 + i));
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, z), w0),
                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, z), w1));
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, z), w0),
                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, z), w1));
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, half), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(v + i), _mm256_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        Pixel out = 0;
        for (int s = 0; s < 32; s += 8)
            out |= Pixel((((r0[i] >> s) & 0xffu) * unsigned(256 - fy) + ((r1[i] >> s) & 0xffu) * unsigned(fy) + 128) >> 8)
                   << s;
        v[i] = out;
    }
}

void MixPairs(Pixel const* row, int a, int count, std::int32_t const* columns, Pixel* out, int n)
{
    const __m256i z = _mm256_setzero_si256();
    const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i even = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2), odd = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    // The bytes of the two pixels of a pair side by side, channel by channel.
    const __m256i weave = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                                           7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i half = _mm256_set1_epi32(128);
    const __m128i full = _mm_set1_epi32(256);
    // Four pixels from their pairs loaded one by one.
    auto four = [&](int j) {
        const __m256i c = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns + 2 * j)), split);
        const __m128i fx = _mm256_extracti128_si256(c, 1);
        const __m128i w = _mm_or_si128(_mm_slli_epi32(fx, 16), _mm_sub_epi32(full, fx));
        const __m256i w256 = _mm256_castsi128_si256(w);
        std::int32_t const* cj = columns + 2 * j;
        const __m256i p = _mm256_shuffle_epi8(Pairs(row - a, cj[0], cj[2], cj[4], cj[6]), weave);
        __m256i lo = _mm256_madd_epi16(_mm256_unpacklo_epi8(p, z), _mm256_permutevar8x32_epi32(w256, even));
        __m256i hi = _mm256_madd_epi16(_mm256_unpackhi_epi8(p, z), _mm256_permutevar8x32_epi32(w256, odd));
        lo = _mm256_srli_epi32(_mm256_add_epi32(lo, half), 8);
        hi = _mm256_srli_epi32(_mm256_add_epi32(hi, half), 8);
        const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(lo, hi), z);
        const __m256i ordered = _mm256_permute4x64_epi64(packed, 0x08); // [p0 p1] [p2 p3]
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm256_castsi256_si128(ordered));
    };
    const __m256i full16 = _mm256_set1_epi16(256), half16 = _mm256_set1_epi16(128);
    auto mix = [&](__m256i a0, __m256i a1, __m256i w) {
        const __m256i v =
            _mm256_add_epi16(_mm256_mullo_epi16(a0, _mm256_sub_epi16(full16, w)), _mm256_mullo_epi16(a1, w));
        return _mm256_srli_epi16(_mm256_add_epi16(v, half16), 8);
    };
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        const int first = columns[2 * j], span = columns[2 * j + 14] - first;
        if (!(span >= 0 && span < 8 && first - a + 9 <= count)) {
            four(j);
            four(j + 4);
            continue;
        }
        // Eight pixels whose pairs lie within nine row pixels (magnified views) take them
        // from two loads, shuffled; each channel is mixed in 16 bits.
        const __m256i c0 = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns + 2 * j)), split);
        const __m256i c1 = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns + 2 * j + 8)), split);
        const __m256i ix = _mm256_permute2x128_si256(c0, c1, 0x20), f = _mm256_permute2x128_si256(c0, c1, 0x31);
        Pixel const* p = row + (first - a);
        const __m256i k = _mm256_sub_epi32(ix, _mm256_set1_epi32(first));
        const __m256i l = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(p)), k);
        const __m256i r = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(p + 1)), k);
        const __m256i f2 = _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
        const __m256i lo = mix(_mm256_unpacklo_epi8(l, z), _mm256_unpacklo_epi8(r, z), _mm256_unpacklo_epi32(f2, f2));
        const __m256i hi = mix(_mm256_unpackhi_epi8(l, z), _mm256_unpackhi_epi8(r, z), _mm256_unpackhi_epi32(f2, f2));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), _mm256_packus_epi16(lo, hi));
    }
    for (; j + 4 <= n; j += 4)
        four(j);
    for (; j < n; ++j) {
        Pixel const* p = row + (columns[2 * j] - a);
        const unsigned fx = unsigned(columns[2 * j + 1]);
        Pixel v = 0;
        for (int s = 0; s < 32; s += 8)
            v |= Pixel((((p[0] >> s) & 0xffu) * (256 - fx) + ((p[1] >> s) & 0xffu) * fx + 128) >> 8) << s;
        out[j] = v;
    }
}

namespace {

// (a * (256 - f) + b * f + 128) >> 8 for bytes a and b held in 16-bit lanes, f (0 ... 256)
// per lane: that is a + floor(((b - a) * f + 128) / 256), and the rounding multiply gives the
// second term exactly from (b - a) * 128 and f.
inline __m256i Mix(__m256i a, __m256i b, __m256i f)
{
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 7), f));
}

// The even and the odd bytes of a vector, each in 16-bit lanes.
struct Halves {
    __m256i even, odd;
};

inline Halves Split(__m256i v)
{
    return {_mm256_and_si256(v, _mm256_set1_epi16(0x00ff)), _mm256_srli_epi16(v, 8)};
}

// Rows a and b mixed by f, byte by byte, left in halves.
inline Halves MixRows2(__m256i a, __m256i b, __m256i f)
{
    const Halves x = Split(a), y = Split(b);
    return {Mix(x.even, y.even, f), Mix(x.odd, y.odd, f)};
}

// The pixel pairs at p + o[0], o[2], o[4] and o[6] as four 64-bit lanes: one plain load and
// three broadcasts blended in, no shuffles.
inline __m256i Quad(Pixel const* p, std::int32_t const* o)
{
    auto at = [p](std::int32_t i) { return _mm_loadl_epi64(reinterpret_cast<__m128i const*>(p + i)); };
    __m256i v = _mm256_castsi128_si256(at(o[0]));
    v = _mm256_blend_epi32(v, _mm256_broadcastq_epi64(at(o[2])), 0x0c);
    v = _mm256_blend_epi32(v, _mm256_broadcastq_epi64(at(o[4])), 0x30);
    return _mm256_blend_epi32(v, _mm256_broadcastq_epi64(at(o[6])), 0xc0);
}

// The offsets and weights of eight positions (x, y) in 1/256 steps after rounding (0.5 up):
// each kept within the picture unless kInside says that none needs it; the weights doubled
// into both 16-bit halves of their lanes.
template <bool kInside>
inline void Place(__m256i x, __m256i y, __m256i maxX, __m256i maxY, __m256i topX, __m256i topY, __m256i width,
                  std::int32_t* offset, __m256i& wx, __m256i& wy)
{
    const __m256i r128 = _mm256_set1_epi32(128), zero = _mm256_setzero_si256();
    __m256i sx = _mm256_srai_epi32(_mm256_add_epi32(x, r128), 8), sy = _mm256_srai_epi32(_mm256_add_epi32(y, r128), 8);
    __m256i ix, iy;
    if (kInside) {
        ix = _mm256_srli_epi32(sx, 8);
        iy = _mm256_srli_epi32(sy, 8);
        const __m256i frac = _mm256_set1_epi32(255);
        sx = _mm256_and_si256(sx, frac);
        sy = _mm256_and_si256(sy, frac);
    } else {
        sx = _mm256_min_epi32(_mm256_max_epi32(sx, zero), maxX);
        sy = _mm256_min_epi32(_mm256_max_epi32(sy, zero), maxY);
        ix = _mm256_min_epi32(_mm256_srli_epi32(sx, 8), topX);
        iy = _mm256_min_epi32(_mm256_srli_epi32(sy, 8), topY);
        sx = _mm256_sub_epi32(sx, _mm256_slli_epi32(ix, 8));
        sy = _mm256_sub_epi32(sy, _mm256_slli_epi32(iy, 8));
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(offset), _mm256_add_epi32(_mm256_mullo_epi32(iy, width), ix));
    wx = _mm256_or_si256(sx, _mm256_slli_epi32(sx, 16));
    wy = _mm256_or_si256(sy, _mm256_slli_epi32(sy, 16));
}

// n <= 64 samples, eight at a time (the last group masked): first the offsets and weights of
// the positions stepped from (X, Y) by (DX, DY) in 16.16 (filled up to a multiple of eight),
// then the two rows mixed for pixels 0, 2, 4, 6 and 1, 3, 5, 7 of each eight, each as its
// pair of columns, then the columns.
template <bool kInside>
void Samples(Pixel const* source, int stride, int lastX, int lastY, int X, int Y, int DX, int DY, Pixel* out, int n)
{
    alignas(32) std::int32_t offset[64], wxs[64], wys[64];
    const __m256i step = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    {
        const __m256i dx = _mm256_set1_epi32(DX), dy = _mm256_set1_epi32(DY);
        const __m256i maxX = _mm256_set1_epi32(lastX * 256), maxY = _mm256_set1_epi32(lastY * 256);
        const __m256i topX = _mm256_set1_epi32(lastX - 1), topY = _mm256_set1_epi32(lastY - 1);
        const __m256i width = _mm256_set1_epi32(stride);
        // The positions wrap as the plain loop's int arithmetic.
        __m256i x = _mm256_add_epi32(_mm256_set1_epi32(X), _mm256_mullo_epi32(step, dx));
        __m256i y = _mm256_add_epi32(_mm256_set1_epi32(Y), _mm256_mullo_epi32(step, dy));
        const __m256i dx8 = _mm256_slli_epi32(dx, 3), dy8 = _mm256_slli_epi32(dy, 3);
        for (int j = 0; j < n; j += 8) {
            __m256i wx, wy;
            Place<kInside>(x, y, maxX, maxY, topX, topY, width, offset + j, wx, wy);
            _mm256_store_si256(reinterpret_cast<__m256i*>(wxs + j), wx);
            _mm256_store_si256(reinterpret_cast<__m256i*>(wys + j), wy);
            x = _mm256_add_epi32(x, dx8);
            y = _mm256_add_epi32(y, dy8);
        }
    }
    for (int j = 0; j < n; j += 8) {
        std::int32_t const* o = offset + j;
        const __m256i wy = _mm256_load_si256(reinterpret_cast<__m256i const*>(wys + j));
        const Halves ce = MixRows2(Quad(source, o), Quad(source + stride, o), _mm256_shuffle_epi32(wy, 0xa0));
        const Halves co = MixRows2(Quad(source, o + 1), Quad(source + stride, o + 1), _mm256_shuffle_epi32(wy, 0xf5));
        // The left columns and the right columns of the eight, in order, mixed.
        const __m256i wx = _mm256_load_si256(reinterpret_cast<__m256i const*>(wxs + j));
        auto columns = [wx](__m256i e, __m256i o) {
            return Mix(_mm256_blend_epi32(e, _mm256_slli_epi64(o, 32), 0xaa),
                       _mm256_blend_epi32(_mm256_srli_epi64(e, 32), o, 0xaa), wx);
        };
        const __m256i v = _mm256_or_si256(columns(ce.even, co.even), _mm256_slli_epi16(columns(ce.odd, co.odd), 8));
        if (j + 8 <= n) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), v);
        } else {
            const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - j), step);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + j), keep, v);
        }
    }
}

} // namespace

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

void NearestRow(Pixel const* row, int last, std::int32_t const* columns, Pixel* out, int n)
{
    int j = 0;
    // Eight pixels read from a window of eight source pixels (magnified views) are
    // shuffled out of one load.
    for (; j + 8 <= n; j += 8) {
        const __m256i ix = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns + j));
        const int first = columns[j], span = columns[j + 7] - first;
        if (span >= 0 && span < 8 && first + 7 <= last) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(row + first));
            const __m256i k = _mm256_sub_epi32(ix, _mm256_set1_epi32(first));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), _mm256_permutevar8x32_epi32(v, k));
        } else {
            for (int i = j; i < j + 8; ++i)
                out[i] = row[columns[i]];
        }
    }
    for (; j < n; ++j)
        out[j] = row[columns[j]];
}

#else

bool Built()
{
    return false;
}

void MixRows(Pixel const*, Pixel const*, Pixel*, int, int) {}

void MixPairs(Pixel const*, int, int, std::int32_t const*, Pixel*, int) {}

void BilinearRun(Pixel const*, int, int, int, int, int, int, int, Pixel*, int) {}

void NearestRow(Pixel const*, int, std::int32_t const*, Pixel*, int) {}

#endif

} // namespace nDisplayAvx2

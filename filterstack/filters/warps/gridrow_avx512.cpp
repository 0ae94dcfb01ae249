// The grid warp's bilinear fill and its queue with AVX-512; this file alone is
// built for it and its functions are handed out only where the processor has
// it. Eight rows' column ranges and eight pixels' weights at a time; two
// samples at a time, each one's four channels in half a register. All with
// the AVX2 fill's operations in its order, so that every pixel comes out the
// same.
#include "filterstack/filters/warps/gridrow.h"

#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512VL__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#endif

namespace nGridWarp {

#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512VL__)

namespace {

// The bilinear samples (bias 1e-5) of two points whose upper left neighbours
// are at s and t, with fractions (fx, fy) taken from lanes k and k + 1 of FX
// and FY; the two pixels in the low and high half of the result.
inline std::uint64_t SamplePair(Pixel const* s, Pixel const* t, long long W, __m512d FX, __m512d FY, __m512i pick)
{
    __m128i const top = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(s)),
                                           _mm_loadl_epi64(reinterpret_cast<__m128i const*>(t)));
    __m128i const low = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(s + W)),
                                           _mm_loadl_epi64(reinterpret_cast<__m128i const*>(t + W)));
    // Lanes: both points' left neighbours, then both right neighbours.
    __m512i const upper = _mm512_cvtepu8_epi32(top), lower = _mm512_cvtepu8_epi32(low);
    __m512d const a = _mm512_cvtepi32_pd(_mm512_castsi512_si256(upper));
    __m512d const b = _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(upper, 1));
    __m512d const c = _mm512_cvtepi32_pd(_mm512_castsi512_si256(lower));
    __m512d const d = _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(lower, 1));
    __m512d const X = _mm512_permutexvar_pd(pick, FX), Y = _mm512_permutexvar_pd(pick, FY);
    __m512d const across = _mm512_add_pd(a, _mm512_mul_pd(X, _mm512_sub_pd(b, a)));
    __m512d const cross = _mm512_add_pd(_mm512_sub_pd(_mm512_sub_pd(a, b), c), d);
    __m512d const down = _mm512_add_pd(_mm512_sub_pd(c, a), _mm512_mul_pd(X, cross));
    __m256i const all =
        _mm512_cvttpd_epi32(_mm512_add_pd(_mm512_add_pd(across, _mm512_mul_pd(Y, down)), _mm512_set1_pd(1e-5)));
    // A sample whose alpha is 0 is transparent.
    __m256i const clear = _mm256_shuffle_epi32(_mm256_cmpeq_epi32(all, _mm256_setzero_si256()), 0);
    return std::uint64_t(_mm_cvtsi128_si64(_mm256_cvtepi32_epi8(_mm256_andnot_si256(clear, all))));
}

void DrainWide(cFillQueue& q)
{
    RGBABlock const* src = q.src;
    Pixel* const out = q.dst ? q.dst->pixels : nullptr;
    int const W = src ? src->width : 0, H = src ? src->height : 0;
    __m512d const half = _mm512_set1_pd(0.5), minusOne = _mm512_set1_pd(-1.0);
    __m512d const width = _mm512_set1_pd(W), height = _mm512_set1_pd(H);
    // The last column and row a sample's left and upper neighbours may have
    // for all four to lie inside.
    __m512d const lastLeft = _mm512_set1_pd(W - 2), lastTop = _mm512_set1_pd(H - 2);
    __m512d const zero = _mm512_setzero_pd();
    __m512i const stride = _mm512_set1_epi64(W);
    __m512i const picks[4] = {_mm512_setr_epi64(0, 0, 0, 0, 1, 1, 1, 1), _mm512_setr_epi64(2, 2, 2, 2, 3, 3, 3, 3),
                              _mm512_setr_epi64(4, 4, 4, 4, 5, 5, 5, 5), _mm512_setr_epi64(6, 6, 6, 6, 7, 7, 7, 7)};
    alignas(64) long long at[8];
    for (int n = 0; n < q.count; n += 8) {
        __m512d const u = _mm512_loadu_pd(q.u + n), v = _mm512_loadu_pd(q.v + n);
        __m512d const xp = _mm512_sub_pd(u, half), yp = _mm512_sub_pd(v, half);
        __m512d const i = _mm512_roundscale_pd(xp, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        __m512d const j = _mm512_roundscale_pd(yp, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        // Samples with all four neighbours inside the source; the others go
        // through the scalar reader.
        __mmask8 inner = _mm512_cmp_pd_mask(xp, minusOne, _CMP_GT_OQ) & _mm512_cmp_pd_mask(yp, minusOne, _CMP_GT_OQ);
        inner &= _mm512_cmp_pd_mask(xp, width, _CMP_LT_OQ) & _mm512_cmp_pd_mask(yp, height, _CMP_LT_OQ);
        inner &= _mm512_cmp_pd_mask(i, zero, _CMP_GE_OQ) & _mm512_cmp_pd_mask(j, zero, _CMP_GE_OQ);
        inner &= _mm512_cmp_pd_mask(i, lastLeft, _CMP_LE_OQ) & _mm512_cmp_pd_mask(j, lastTop, _CMP_LE_OQ);
        unsigned const used = q.count - n >= 8 ? 0xffu : (1u << (q.count - n)) - 1;
        unsigned const fast = used & inner;
        __m512d const FX = _mm512_maskz_sub_pd(inner, xp, i), FY = _mm512_maskz_sub_pd(inner, yp, j);
        __m512i const I = _mm512_maskz_cvttpd_epi64(inner, i), J = _mm512_maskz_cvttpd_epi64(inner, j);
        _mm512_store_si512(at, _mm512_add_epi64(_mm512_mul_epu32(J, stride), I));
        long long const* to = q.out + n;
        if (fast == 0xff) {
            for (int k = 0; k < 8; k += 2) {
                std::uint64_t const two = SamplePair(src->pixels + at[k], src->pixels + at[k + 1], W, FX, FY, picks[k / 2]);
                out[to[k]] = Pixel(two);
                out[to[k + 1]] = Pixel(two >> 32);
            }
            continue;
        }
        for (int k = 0; k < 8; k += 2) {
            unsigned const both = fast >> k & 3;
            if (both == 3) {
                std::uint64_t const two = SamplePair(src->pixels + at[k], src->pixels + at[k + 1], W, FX, FY, picks[k / 2]);
                out[to[k]] = Pixel(two);
                out[to[k + 1]] = Pixel(two >> 32);
                continue;
            }
            for (int e = k; e < k + 2; ++e) {
                if (fast >> e & 1) {
                    Pixel const* s = src->pixels + at[e];
                    std::uint64_t const two = SamplePair(s, s, W, FX, FY, picks[k / 2]);
                    out[to[e]] = Pixel(e == k ? two : two >> 32);
                } else if (used >> e & 1) {
                    out[to[e]] = ReadSubPixel(src, q.u[n + e], q.v[n + e]);
                }
            }
        }
    }
    q.count = 0;
}

void Flush(cFillQueue& q)
{
    if (q.drain)
        q.drain(q);
    else
        DrainWide(q);
}

// Narrows eight rows' column ranges [lo, hi] to where weight w(x) = w0 + dw * x
// lies within the tolerance (inverse = 1 / dw). The ends are widened by a
// column and every pixel is tested again, so a product in place of the AVX2
// fill's quotient, which differs from it by far less than a column, draws the
// same pixels; where either is not a number the range is left as it is.
inline void Narrow(__m512d w0, double dw, double inverse, __m512d& lo, __m512d& hi)
{
    __m512d const low = _mm512_set1_pd(kLow), high = _mm512_set1_pd(kHigh);
    if (dw == 0) {
        __mmask8 const in = _mm512_cmp_pd_mask(w0, low, _CMP_GE_OQ) & _mm512_cmp_pd_mask(w0, high, _CMP_LE_OQ);
        hi = _mm512_mask_blend_pd(in, _mm512_sub_pd(lo, _mm512_set1_pd(1.0)), hi);
        return;
    }
    __m512d const d = _mm512_set1_pd(inverse), one = _mm512_set1_pd(1.0);
    __m512d const p = _mm512_mul_pd(_mm512_sub_pd(low, w0), d), q = _mm512_mul_pd(_mm512_sub_pd(high, w0), d);
    lo = _mm512_max_pd(_mm512_sub_pd(_mm512_min_pd(q, p), one), lo);
    hi = _mm512_min_pd(_mm512_add_pd(_mm512_max_pd(q, p), one), hi);
}

// Weighs the pixels of one triangle's rows and queues those that pass the
// tolerance with their source points.
class cRowWeights {
public:
    cRowWeights(cTriangleRows const& t, cFillQueue& q)
        : t(t), q(q), adx(_mm512_set1_pd(t.adx)), bdx(_mm512_set1_pd(t.bdx)), ak(_mm512_set1_pd(t.ak)),
          bk(_mm512_set1_pd(t.bk)), scx(_mm512_set1_pd(t.scx)), scy(_mm512_set1_pd(t.scy)),
          dax(_mm512_set1_pd(t.dax)), day(_mm512_set1_pd(t.day)), dbx(_mm512_set1_pd(t.dbx)),
          dby(_mm512_set1_pd(t.dby))
    {
    }

    // Columns xs .. xe of row y.
    void Row(int y, int xs, int xe);

private:
    cTriangleRows const& t;
    cFillQueue& q;
    __m512d const adx, bdx, ak, bk, scx, scy, dax, day, dbx, dby;
};

void cRowWeights::Row(int y, int xs, int xe)
{
    double const py = y + 0.5;
    // a = adx * px + ady * py + ak, in the scalar code's order.
    __m512d const ady = _mm512_set1_pd(t.ady * py), bdy = _mm512_set1_pd(t.bdy * py);
    __m512d const one = _mm512_set1_pd(1.0), half = _mm512_set1_pd(0.5);
    __m512d const low = _mm512_set1_pd(kLow), high = _mm512_set1_pd(kHigh);
    __m256i const steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m512i const offsets = _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7);
    long long const row = (long long)y * q.dst->width;
    long long const W = q.src->width, H = q.src->height;
    Pixel const* const pixels = q.src->pixels;
    Pixel* const drawnTo = q.dst->pixels + row;
    int count = q.count;
    for (int x = xs; x <= xe; x += 8) {
        __m512d const px = _mm512_add_pd(_mm512_cvtepi32_pd(_mm256_add_epi32(_mm256_set1_epi32(x), steps)), half);
        __m512d const a = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(adx, px), ady), ak);
        __m512d const b = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(bdx, px), bdy), bk);
        __m512d const c = _mm512_sub_pd(_mm512_sub_pd(one, b), a);
        __mmask8 drawn = _mm512_cmp_pd_mask(a, low, _CMP_GE_OQ) & _mm512_cmp_pd_mask(a, high, _CMP_LE_OQ);
        drawn &= _mm512_cmp_pd_mask(b, low, _CMP_GE_OQ) & _mm512_cmp_pd_mask(b, high, _CMP_LE_OQ);
        drawn &= _mm512_cmp_pd_mask(c, low, _CMP_GE_OQ) & _mm512_cmp_pd_mask(c, high, _CMP_LE_OQ);
        if (xe - x < 7)
            drawn &= __mmask8((1u << (xe - x + 1)) - 1);
        __m512d const u = _mm512_add_pd(scx, _mm512_add_pd(_mm512_mul_pd(a, dax), _mm512_mul_pd(b, dbx)));
        __m512d const v = _mm512_add_pd(scy, _mm512_add_pd(_mm512_mul_pd(a, day), _mm512_mul_pd(b, dby)));
        // The lines a row starts to read and write are fetched while it waits
        // in the queue.
        if (x == xs) {
            double const su = _mm512_cvtsd_f64(u), sv = _mm512_cvtsd_f64(v);
            long long const column = su > 0 ? (su < W - 1 ? (long long)su : W - 1) : 0;
            long long const line = sv > 1 ? (sv < H - 1 ? (long long)sv : H - 1) : 1;
            Pixel const* from = pixels + line * W + column;
            _mm_prefetch(reinterpret_cast<char const*>(from - W), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<char const*>(from), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<char const*>(drawnTo + x), _MM_HINT_T0);
        }
        if (count > cFillQueue::kSize - 8) {
            q.count = count;
            Flush(q);
            count = q.count;
        }
        // The drawn lanes moved to the front and appended (all eight lanes are
        // written; only the drawn ones are counted).
        _mm512_storeu_pd(q.u + count, _mm512_maskz_compress_pd(drawn, u));
        _mm512_storeu_pd(q.v + count, _mm512_maskz_compress_pd(drawn, v));
        _mm512_storeu_si512(q.out + count,
                            _mm512_maskz_compress_epi64(drawn, _mm512_add_epi64(_mm512_set1_epi64(row + x), offsets)));
        count += __builtin_popcount(drawn);
    }
    q.count = count;
}

void Weigh(cTriangleRows const& t, cFillQueue& q, int x0, int y0, int x1, int y1, nField::eFieldPosition field)
{
    cRowWeights weights(t, q);
    __m512d const adx = _mm512_set1_pd(t.adx), bdx = _mm512_set1_pd(t.bdx);
    __m512d const ak = _mm512_set1_pd(t.ak), bk = _mm512_set1_pd(t.bk);
    __m512d const ady = _mm512_set1_pd(t.ady), bdy = _mm512_set1_pd(t.bdy);
    __m512d const half = _mm512_set1_pd(0.5), one = _mm512_set1_pd(1.0);
    double const cdx = -(t.adx + t.bdx);
    double const ia = 1.0 / t.adx, ib = 1.0 / t.bdx, ic = 1.0 / cdx;
    __m256i const steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Eight rows at a time: a0 = ady * py + ak + 0.5 * adx, as in the scalar code.
    for (int y = y0; y <= y1; y += 8) {
        __m512d const py = _mm512_add_pd(_mm512_cvtepi32_pd(_mm256_add_epi32(_mm256_set1_epi32(y), steps)), half);
        __m512d const a0 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(ady, py), ak), _mm512_mul_pd(half, adx));
        __m512d const b0 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(bdy, py), bk), _mm512_mul_pd(half, bdx));
        __m512d lo = _mm512_set1_pd(x0), hi = _mm512_set1_pd(x1);
        Narrow(a0, t.adx, ia, lo, hi);
        Narrow(b0, t.bdx, ib, lo, hi);
        Narrow(_mm512_sub_pd(_mm512_sub_pd(one, a0), b0), cdx, ic, lo, hi);
        unsigned const rows = _mm512_cmp_pd_mask(lo, hi, _CMP_LE_OQ);
        if (rows == 0)
            continue;
        // x0 <= lo <= hi <= x1 with x0 >= 0: ceil and floor by truncation.
        alignas(32) int L[8], H[8];
        alignas(64) double LO[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(L), _mm512_cvttpd_epi32(lo));
        _mm256_store_si256(reinterpret_cast<__m256i*>(H), _mm512_cvttpd_epi32(hi));
        _mm512_store_pd(LO, lo);
        for (int k = 0; k < 8 && y + k <= y1; ++k) {
            int const row = y + k;
            if (!(rows >> k & 1) || (field == nField::kOddField && !(row & 1)) ||
                (field == nField::kEvenField && (row & 1)))
                continue;
            weights.Row(row, std::max(x0, double(L[k]) < LO[k] ? L[k] + 1 : L[k]), std::min(x1, H[k]));
        }
    }
}

void Fill(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1,
          nField::eFieldPosition field, cFillQueue* queue)
{
    FillThroughQueue(t, src, dst, x0, y0, x1, y1, field, queue, Weigh, DrainWide);
}

bool Available()
{
    static bool const has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    }();
    return has;
}

} // namespace

tFillTriangle FillBilinearAVX512()
{
    return Available() ? Fill : nullptr;
}

tFinishFills FinishFillsAVX512()
{
    return Available() ? DrainWide : nullptr;
}

#else

tFillTriangle FillBilinearAVX512()
{
    return nullptr;
}

tFinishFills FinishFillsAVX512()
{
    return nullptr;
}

#endif

} // namespace nGridWarp

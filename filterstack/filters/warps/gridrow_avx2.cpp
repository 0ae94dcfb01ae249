// The grid warp's bilinear triangle fill; this file alone is built for AVX2
// and is only called when the processor has it. Four rows' column ranges and
// four pixels' weights and source points at a time, each sample's four
// channels in one register, all with the scalar code's operations in its
// order, so that every pixel comes out the same.
#include "filterstack/filters/warps/gridrow.h"

#if defined(__AVX2__)
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#endif

namespace nGridWarp {

#if defined(__AVX2__)

namespace {

// Two neighbouring pixels' channels, alpha first, as doubles.
inline void Widen(Pixel const* p, __m256d& left, __m256d& right)
{
    __m256i const v = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(p)));
    left = _mm256_cvtepi32_pd(_mm256_castsi256_si128(v));
    right = _mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1));
}

// The bilinear sample between columns i, i + 1 of rows r0, r1 (bias 1e-5).
inline Pixel Sample(Pixel const* r0, Pixel const* r1, double fx, double fy)
{
    __m256d a, b, c, d;
    Widen(r0, a, b);
    Widen(r1, c, d);
    __m256d const X = _mm256_set1_pd(fx), Y = _mm256_set1_pd(fy);
    __m256d const across = _mm256_add_pd(a, _mm256_mul_pd(X, _mm256_sub_pd(b, a)));
    __m256d const cross = _mm256_add_pd(_mm256_sub_pd(_mm256_sub_pd(a, b), c), d);
    __m256d const down = _mm256_add_pd(_mm256_sub_pd(c, a), _mm256_mul_pd(X, cross));
    __m128i const all = _mm256_cvttpd_epi32(
        _mm256_add_pd(_mm256_add_pd(across, _mm256_mul_pd(Y, down)), _mm256_set1_pd(1e-5)));
    // The low byte of each channel; transparent when alpha is 0 (without a
    // branch: which pixels are transparent is hard to foresee).
    __m128i const bytes = _mm_shuffle_epi8(all, _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                               -1, -1));
    __m128i const clear = _mm_cmpeq_epi32(all, _mm_setzero_si128());
    return Pixel(_mm_cvtsi128_si32(_mm_andnot_si128(clear, bytes)));
}

// Narrows four rows' column ranges [lo, hi] to where weight w(x) = w0 + dw * x
// lies within the tolerance, as the scalar fill does (the same divisions, and
// minimum and maximum with the same operand order, so NaN is passed over alike).
inline void Narrow(__m256d w0, double dw, __m256d& lo, __m256d& hi)
{
    __m256d const low = _mm256_set1_pd(kLow), high = _mm256_set1_pd(kHigh);
    if (dw == 0) {
        __m256d const in = _mm256_and_pd(_mm256_cmp_pd(w0, low, _CMP_GE_OQ), _mm256_cmp_pd(w0, high, _CMP_LE_OQ));
        hi = _mm256_blendv_pd(_mm256_sub_pd(lo, _mm256_set1_pd(1.0)), hi, in);
        return;
    }
    __m256d const d = _mm256_set1_pd(dw), one = _mm256_set1_pd(1.0);
    __m256d const p = _mm256_div_pd(_mm256_sub_pd(low, w0), d), q = _mm256_div_pd(_mm256_sub_pd(high, w0), d);
    // std::min(p, q) is q < p ? q : p; std::max(lo, m) is lo < m ? m : lo.
    lo = _mm256_max_pd(_mm256_sub_pd(_mm256_min_pd(q, p), one), lo);
    hi = _mm256_min_pd(_mm256_add_pd(_mm256_max_pd(q, p), one), hi);
}

// For each 4-bit mask, the 32-bit lanes that move a mask's 64-bit lanes to
// the front, in order.
struct cCompress {
    alignas(32) int lanes[16][8];
    constexpr cCompress() : lanes()
    {
        for (int mask = 0; mask < 16; ++mask) {
            int o = 0;
            for (int k = 0; k < 4; ++k)
                if (mask >> k & 1) {
                    lanes[mask][2 * o] = 2 * k;
                    lanes[mask][2 * o + 1] = 2 * k + 1;
                    ++o;
                }
        }
    }
};
constexpr cCompress kCompress;
// The set bits of each 4-bit mask.
constexpr int kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Samples and writes the queued pixels in order and empties the queue.
void Drain(cFillQueue& q)
{
    RGBABlock const* src = q.src;
    Pixel* const out = q.dst ? q.dst->pixels : nullptr;
    int const W = src ? src->width : 0, H = src ? src->height : 0;
    __m256d const half = _mm256_set1_pd(0.5), minusOne = _mm256_set1_pd(-1.0);
    __m256d const width = _mm256_set1_pd(W), height = _mm256_set1_pd(H);
    // The last column and row a sample's left and upper neighbours may have
    // for all four to lie inside.
    __m256d const lastLeft = _mm256_set1_pd(W - 2), lastTop = _mm256_set1_pd(H - 2);
    __m256d const zero = _mm256_setzero_pd();
    alignas(32) double FX[4], FY[4], I[4], J[4];
    for (int n = 0; n < q.count; n += 4) {
        __m256d const u = _mm256_load_pd(q.u + n), v = _mm256_load_pd(q.v + n);
        __m256d const xp = _mm256_sub_pd(u, half), yp = _mm256_sub_pd(v, half);
        __m256d const i = _mm256_floor_pd(xp), j = _mm256_floor_pd(yp);
        // Samples with all four neighbours inside the source; the others go
        // through the scalar reader.
        __m256d inner = _mm256_and_pd(_mm256_cmp_pd(xp, minusOne, _CMP_GT_OQ), _mm256_cmp_pd(yp, minusOne, _CMP_GT_OQ));
        inner = _mm256_and_pd(inner,
                              _mm256_and_pd(_mm256_cmp_pd(xp, width, _CMP_LT_OQ), _mm256_cmp_pd(yp, height, _CMP_LT_OQ)));
        inner = _mm256_and_pd(inner,
                              _mm256_and_pd(_mm256_cmp_pd(i, zero, _CMP_GE_OQ), _mm256_cmp_pd(j, zero, _CMP_GE_OQ)));
        inner = _mm256_and_pd(
            inner, _mm256_and_pd(_mm256_cmp_pd(i, lastLeft, _CMP_LE_OQ), _mm256_cmp_pd(j, lastTop, _CMP_LE_OQ)));
        int const used = q.count - n >= 4 ? 15 : (1 << (q.count - n)) - 1;
        int const fast = used & _mm256_movemask_pd(inner);
        _mm256_store_pd(FX, _mm256_and_pd(_mm256_sub_pd(xp, i), inner));
        _mm256_store_pd(FY, _mm256_and_pd(_mm256_sub_pd(yp, j), inner));
        _mm256_store_pd(I, _mm256_and_pd(i, inner));
        _mm256_store_pd(J, _mm256_and_pd(j, inner));
        if (fast == 15) {
            for (int k = 0; k < 4; ++k) {
                Pixel const* r0 = src->pixels + std::size_t(J[k]) * std::size_t(W) + std::size_t(I[k]);
                out[q.out[n + k]] = Sample(r0, r0 + W, FX[k], FY[k]);
            }
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            if (fast >> k & 1) {
                Pixel const* r0 = src->pixels + std::size_t(J[k]) * std::size_t(W) + std::size_t(I[k]);
                out[q.out[n + k]] = Sample(r0, r0 + W, FX[k], FY[k]);
            } else if (used >> k & 1) {
                out[q.out[n + k]] = ReadSubPixel(src, q.u[n + k], q.v[n + k]);
            }
        }
    }
    q.count = 0;
}

// Draws the queue with its own drain.
void Flush(cFillQueue& q)
{
    if (q.drain)
        q.drain(q);
    else
        Drain(q);
}

// Weighs the pixels of one triangle's rows and queues those that pass the
// tolerance with their source points: the rows of a small triangle are
// short, and sampling only queued pixels wastes no lanes on columns a row
// does not draw.
class cRowWeights {
public:
    cRowWeights(cTriangleRows const& t, cFillQueue& q)
        : t(t), q(q), adx(_mm256_set1_pd(t.adx)), bdx(_mm256_set1_pd(t.bdx)), ak(_mm256_set1_pd(t.ak)),
          bk(_mm256_set1_pd(t.bk)), scx(_mm256_set1_pd(t.scx)), scy(_mm256_set1_pd(t.scy)),
          dax(_mm256_set1_pd(t.dax)), day(_mm256_set1_pd(t.day)), dbx(_mm256_set1_pd(t.dbx)),
          dby(_mm256_set1_pd(t.dby))
    {
    }

    // Columns xs .. xe of row y.
    void Row(int y, int xs, int xe);

private:
    cTriangleRows const& t;
    cFillQueue& q;
    __m256d const adx, bdx, ak, bk, scx, scy, dax, day, dbx, dby;
};

void cRowWeights::Row(int y, int xs, int xe)
{
    double const py = y + 0.5;
    // a = adx * px + ady * py + ak, in the scalar code's order.
    __m256d const ady = _mm256_set1_pd(t.ady * py), bdy = _mm256_set1_pd(t.bdy * py);
    __m256d const one = _mm256_set1_pd(1.0), half = _mm256_set1_pd(0.5);
    __m256d const low = _mm256_set1_pd(kLow), high = _mm256_set1_pd(kHigh);
    __m128i const steps = _mm_setr_epi32(0, 1, 2, 3);
    __m256i const offsets = _mm256_setr_epi64x(0, 1, 2, 3);
    long long const row = (long long)y * q.dst->width;
    long long const W = q.src->width, H = q.src->height;
    for (int x = xs; x <= xe; x += 4) {
        __m256d const px = _mm256_add_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(x), steps)), half);
        __m256d const a = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(adx, px), ady), ak);
        __m256d const b = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(bdx, px), bdy), bk);
        __m256d const c = _mm256_sub_pd(_mm256_sub_pd(one, b), a);
        __m256d in = _mm256_and_pd(_mm256_cmp_pd(a, low, _CMP_GE_OQ), _mm256_cmp_pd(a, high, _CMP_LE_OQ));
        in = _mm256_and_pd(in, _mm256_and_pd(_mm256_cmp_pd(b, low, _CMP_GE_OQ), _mm256_cmp_pd(b, high, _CMP_LE_OQ)));
        in = _mm256_and_pd(in, _mm256_and_pd(_mm256_cmp_pd(c, low, _CMP_GE_OQ), _mm256_cmp_pd(c, high, _CMP_LE_OQ)));
        int drawn = _mm256_movemask_pd(in);
        if (xe - x < 3)
            drawn &= (1 << (xe - x + 1)) - 1;
        __m256d const u = _mm256_add_pd(scx, _mm256_add_pd(_mm256_mul_pd(a, dax), _mm256_mul_pd(b, dbx)));
        __m256d const v = _mm256_add_pd(scy, _mm256_add_pd(_mm256_mul_pd(a, day), _mm256_mul_pd(b, dby)));
        // The lines a row starts to read and write are fetched while it waits
        // in the queue: a small triangle's short rows give the hardware
        // nothing to follow.
        if (x == xs) {
            double const su = _mm256_cvtsd_f64(u), sv = _mm256_cvtsd_f64(v);
            long long const column = su > 0 ? (su < W - 1 ? (long long)su : W - 1) : 0;
            long long const line = sv > 1 ? (sv < H - 1 ? (long long)sv : H - 1) : 1;
            Pixel const* from = q.src->pixels + line * W + column;
            _mm_prefetch(reinterpret_cast<char const*>(from - W), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<char const*>(from), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<char const*>(q.dst->pixels + row + x), _MM_HINT_T0);
        }
        if (q.count > cFillQueue::kSize - 4)
            Flush(q);
        // The drawn lanes moved to the front and appended (all four lanes are
        // written; only the drawn ones are counted).
        __m256i const move = _mm256_load_si256(reinterpret_cast<__m256i const*>(kCompress.lanes[drawn]));
        _mm256_storeu_pd(q.u + q.count,
                         _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(u), move)));
        _mm256_storeu_pd(q.v + q.count,
                         _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(v), move)));
        __m256i const out = _mm256_add_epi64(_mm256_set1_epi64x(row + x), offsets);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q.out + q.count), _mm256_permutevar8x32_epi32(out, move));
        q.count += kBits[drawn];
    }
}

void Weigh(cTriangleRows const& t, cFillQueue& q, int x0, int y0, int x1, int y1, nField::eFieldPosition field)
{
    cRowWeights weights(t, q);
    __m256d const adx = _mm256_set1_pd(t.adx), bdx = _mm256_set1_pd(t.bdx);
    __m256d const ak = _mm256_set1_pd(t.ak), bk = _mm256_set1_pd(t.bk);
    __m256d const ady = _mm256_set1_pd(t.ady), bdy = _mm256_set1_pd(t.bdy);
    __m256d const half = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1.0);
    double const cdx = -(t.adx + t.bdx);
    // Four rows at a time: a0 = ady * py + ak + 0.5 * adx, as in the scalar code.
    for (int y = y0; y <= y1; y += 4) {
        __m256d const py =
            _mm256_add_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(y), _mm_setr_epi32(0, 1, 2, 3))), half);
        __m256d const a0 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(ady, py), ak), _mm256_mul_pd(half, adx));
        __m256d const b0 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(bdy, py), bk), _mm256_mul_pd(half, bdx));
        __m256d lo = _mm256_set1_pd(x0), hi = _mm256_set1_pd(x1);
        Narrow(a0, t.adx, lo, hi);
        Narrow(b0, t.bdx, lo, hi);
        Narrow(_mm256_sub_pd(_mm256_sub_pd(one, a0), b0), cdx, lo, hi);
        int const rows = _mm256_movemask_pd(_mm256_cmp_pd(lo, hi, _CMP_LE_OQ));
        if (rows == 0)
            continue;
        // x0 <= lo <= hi <= x1 with x0 >= 0: ceil and floor by truncation.
        alignas(16) int L[4], H[4];
        alignas(32) double LO[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(L), _mm256_cvttpd_epi32(lo));
        _mm_store_si128(reinterpret_cast<__m128i*>(H), _mm256_cvttpd_epi32(hi));
        _mm256_store_pd(LO, lo);
        for (int k = 0; k < 4 && y + k <= y1; ++k) {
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
    FillThroughQueue(t, src, dst, x0, y0, x1, y1, field, queue, Weigh, Drain);
}

} // namespace

tFillTriangle FillBilinearAVX2()
{
    return Fill;
}

tFinishFills FinishFillsAVX2()
{
    return Drain;
}

#else

tFillTriangle FillBilinearAVX2()
{
    return nullptr;
}

tFinishFills FinishFillsAVX2()
{
    return nullptr;
}

#endif

} // namespace nGridWarp

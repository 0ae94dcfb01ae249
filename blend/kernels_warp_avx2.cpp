// The warp kernel's samples four pixels at a time on 256-bit vectors; this file
// alone is built for AVX2 and is only called when the processor has it. Every
// step is the plain reader's, in the same order and precision, so the pixels
// are the same bit for bit.
#include "blend/warprow.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace nWarpRow {

namespace {

// The bilinear value of one channel of four pixels (bytes a, b, c, d at the four
// neighbours) plus the bias, truncated. The differences of bytes are whole numbers
// that doubles hold exactly: they are taken on integers.
inline __m128i Bilinear(__m128i a, __m128i b, __m128i c, __m128i d, __m256d X, __m256d Y, __m256d B)
{
    const __m256d ba = _mm256_cvtepi32_pd(_mm_sub_epi32(b, a));
    const __m256d ca = _mm256_cvtepi32_pd(_mm_sub_epi32(c, a));
    const __m256d cross = _mm256_cvtepi32_pd(_mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(a, b), c), d));
    const __m256d across = _mm256_add_pd(_mm256_cvtepi32_pd(a), _mm256_mul_pd(X, ba));
    const __m256d down = _mm256_add_pd(ca, _mm256_mul_pd(X, cross));
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_add_pd(across, _mm256_mul_pd(Y, down)), B));
}

int Row4(const Row& row, int from, int to)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi32(1);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    const __m256d K = _mm256_set1_pd(row.k);
    const __m256d half = _mm256_set1_pd(0.5), minusHalf = _mm256_set1_pd(-0.5);
    const __m256d zeroD = _mm256_setzero_pd();
    const __m256d limX = _mm256_set1_pd(row.limitX), limY = _mm256_set1_pd(row.limitY);
    const __m256d bias = _mm256_set1_pd(double(0.001f));
    const __m128i W = _mm_set1_epi32(row.W), lastRow = _mm_set1_epi32(row.H - 1);
    const __m128i byteMask = _mm_set1_epi32(0xff);
    const __m128i pick[4] = {
        _mm_setr_epi8(0, -1, -1, -1, 4, -1, -1, -1, 8, -1, -1, -1, 12, -1, -1, -1),
        _mm_setr_epi8(1, -1, -1, -1, 5, -1, -1, -1, 9, -1, -1, -1, 13, -1, -1, -1),
        _mm_setr_epi8(2, -1, -1, -1, 6, -1, -1, -1, 10, -1, -1, -1, 14, -1, -1, -1),
        _mm_setr_epi8(3, -1, -1, -1, 7, -1, -1, -1, 11, -1, -1, -1, 15, -1, -1, -1),
    };
    const bool frame = row.field == 0;
    const __m128i oddField = _mm_set1_epi32(row.field == 1 ? -1 : 0);
    const __m256d Yrow = _mm256_set1_pd(double(row.y));

    int i = from;
    for (; i + 4 <= to; i += 4) {
        const __m128i M = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.m + i)));
        const __m128i left = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.m + i - 1)));
        const __m128i above = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.up + i)));
        const __m128i dx = _mm_sub_epi32(M, left), dy = _mm_sub_epi32(M, above);
        const __m128i flat = _mm_cmpeq_epi32(_mm_or_si128(dx, dy), zero);
        const __m128i S = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.S + i));
        if (_mm_movemask_ps(_mm_castsi128_ps(flat)) == 0xf) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row.D + i), S);
            continue;
        }
        // The sampling point: the pixel's integer position plus the displacement.
        const __m256d gx = _mm256_mul_pd(_mm256_cvtepi32_pd(dx), K);
        const __m256d gy = _mm256_mul_pd(_mm256_cvtepi32_pd(dy), K);
        const __m256d X = _mm256_add_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(row.x + i), lanes)), gx);
        const __m256d Y = _mm256_add_pd(Yrow, gy);
        const __m256d inside =
            _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(X, minusHalf, _CMP_GT_OQ), _mm256_cmp_pd(Y, minusHalf, _CMP_GT_OQ)),
                          _mm256_and_pd(_mm256_cmp_pd(X, limX, _CMP_LE_OQ), _mm256_cmp_pd(Y, limY, _CMP_LE_OQ)));
        // The low halves of the four 64-bit lane masks.
        const __m128i valid = _mm256_castsi256_si128(
            _mm256_permutevar8x32_epi32(_mm256_castpd_si256(inside), _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
        // (zero, v) keeps v's sign at 0, as max(v, 0.0) does.
        const __m256d xp = _mm256_max_pd(zeroD, _mm256_sub_pd(X, half));
        const __m256d yp = _mm256_sub_pd(Y, half);
        const __m256d fi = _mm256_floor_pd(xp), fj = _mm256_floor_pd(yp);
        const __m256d fx = _mm256_sub_pd(xp, fi), fy = _mm256_sub_pd(yp, fj);
        const __m128i ix = _mm256_cvttpd_epi32(fi), jy = _mm256_cvttpd_epi32(fj);
        __m128i r0, r1;
        __m256d f;
        if (frame) {
            r0 = jy;
            r1 = _mm_add_epi32(jy, ones);
            f = fy;
        } else {
            // Rows of the point's own field: j and j + 2 when j is of it, else j - 1 and j + 1.
            const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(jy, ones), ones);
            const __m128i same = _mm_cmpeq_epi32(odd, oddField);
            r0 = _mm_add_epi32(jy, _mm_andnot_si128(same, _mm_set1_epi32(-1)));
            r1 = _mm_add_epi32(jy, _mm_add_epi32(ones, _mm_and_si128(same, ones)));
            const __m256d halfF = _mm256_mul_pd(fy, half);
            const __m256d other = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(_mm_andnot_si128(same, _mm_set1_epi32(-1))));
            f = _mm256_blendv_pd(halfF, _mm256_add_pd(halfF, half), other);
        }
        r0 = _mm_and_si128(_mm_min_epi32(_mm_max_epi32(r0, zero), lastRow), valid);
        r1 = _mm_and_si128(_mm_min_epi32(_mm_max_epi32(r1, zero), lastRow), valid);
        // Each row's two neighbours in one 64-bit read. The last column has no right
        // neighbour: the read starts one pixel to the left, so nothing past the image is read.
        const __m128i i0 = _mm_and_si128(ix, valid);
        const __m128i right = _mm_cmplt_epi32(_mm_add_epi32(i0, ones), W);
        const __m128i start = _mm_add_epi32(i0, _mm_andnot_si128(right, _mm_set1_epi32(-1)));
        alignas(16) int at[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(_mm_mullo_epi32(r0, W), start));
        _mm_store_si128(reinterpret_cast<__m128i*>(at + 4), _mm_add_epi32(_mm_mullo_epi32(r1, W), start));
        auto pairs = [&](int a, int b) {
            const __m128d lo = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.src + at[a])));
            return _mm_castpd_si128(_mm_loadh_pd(lo, reinterpret_cast<const double*>(row.src + at[b])));
        };
        // Left pixels of four pairs, and right pixels.
        auto lefts = [](__m128i a, __m128i b) {
            return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
        };
        auto rights = [](__m128i a, __m128i b) {
            return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
        };
        const __m128i ta = pairs(0, 1), tb = pairs(2, 3), ba = pairs(4, 5), bb = pairs(6, 7);
        const __m128i tl = lefts(ta, tb), tr = rights(ta, tb), bl = lefts(ba, bb), br = rights(ba, bb);
        const __m128i p00 = _mm_blendv_epi8(tr, tl, right), p10 = _mm_and_si128(tr, right);
        const __m128i p01 = _mm_blendv_epi8(br, bl, right), p11 = _mm_and_si128(br, right);

        __m128i out = zero, alpha = zero;
        for (int c = 0; c < 4; ++c) {
            const __m128i v = Bilinear(_mm_shuffle_epi8(p00, pick[c]), _mm_shuffle_epi8(p10, pick[c]),
                                       _mm_shuffle_epi8(p01, pick[c]), _mm_shuffle_epi8(p11, pick[c]), fx, f, bias);
            if (c == 0)
                alpha = v;
            out = _mm_or_si128(out, _mm_slli_epi32(_mm_and_si128(v, byteMask), 8 * c));
        }
        // 0 outside the image and where alpha comes to 0; the undo pixel where the mask is flat.
        const __m128i keep = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, zero), valid);
        out = _mm_blendv_epi8(_mm_and_si128(out, keep), S, flat);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.D + i), out);
    }
    return i;
}

} // namespace

tRowFn RowAVX2()
{
    return Row4;
}

} // namespace nWarpRow

#else

nWarpRow::tRowFn nWarpRow::RowAVX2()
{
    return nullptr;
}

#endif

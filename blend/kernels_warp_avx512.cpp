// The warp kernel's samples eight pixels at a time on 512-bit vectors; this file
// alone is built for AVX-512 and is only called when the processor has it. The
// steps are those of the four-pixel form, so the pixels are the plain form's.
#include "blend/warprow.h"

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the headers' undefined vectors for uninitialised ones.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#if defined(__AVX512F__) && defined(__AVX512VL__) && defined(__AVX512BW__)
#include <immintrin.h>

namespace nWarpRow {

namespace {

// The bilinear value of one channel of eight pixels plus the bias, truncated; the
// byte differences are whole numbers, taken on integers.
inline __m256i Bilinear(__m256i a, __m256i b, __m256i c, __m256i d, __m512d X, __m512d Y, __m512d B)
{
    const __m512d ba = _mm512_cvtepi32_pd(_mm256_sub_epi32(b, a));
    const __m512d ca = _mm512_cvtepi32_pd(_mm256_sub_epi32(c, a));
    const __m512d cross = _mm512_cvtepi32_pd(_mm256_add_epi32(_mm256_sub_epi32(_mm256_sub_epi32(a, b), c), d));
    const __m512d across = _mm512_add_pd(_mm512_cvtepi32_pd(a), _mm512_mul_pd(X, ba));
    const __m512d down = _mm512_add_pd(ca, _mm512_mul_pd(X, cross));
    return _mm512_cvttpd_epi32(_mm512_add_pd(_mm512_add_pd(across, _mm512_mul_pd(Y, down)), B));
}

int Row8(const Row& row, int from, int to)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi32(1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m512d K = _mm512_set1_pd(row.k);
    const __m512d half = _mm512_set1_pd(0.5), minusHalf = _mm512_set1_pd(-0.5);
    const __m512d zeroD = _mm512_setzero_pd();
    const __m512d limX = _mm512_set1_pd(row.limitX), limY = _mm512_set1_pd(row.limitY);
    const __m512d bias = _mm512_set1_pd(double(0.001f));
    const __m256i W = _mm256_set1_epi32(row.W), lastRow = _mm256_set1_epi32(row.H - 1);
    const __m256i byteMask = _mm256_set1_epi32(0xff);
    __m256i pick[4];
    for (int c = 0; c < 4; ++c) {
        const char k = char(c);
        pick[c] = _mm256_setr_epi8(k, -1, -1, -1, char(k + 4), -1, -1, -1, char(k + 8), -1, -1, -1, char(k + 12), -1,
                                   -1, -1, k, -1, -1, -1, char(k + 4), -1, -1, -1, char(k + 8), -1, -1, -1,
                                   char(k + 12), -1, -1, -1);
    }
    const bool frame = row.field == 0;
    const __m256i oddField = _mm256_set1_epi32(row.field == 1 ? -1 : 0);
    const __m512d Yrow = _mm512_set1_pd(double(row.y));
    const __m512i split = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
    const long long* pairs = reinterpret_cast<const long long*>(row.src);

    int i = from;
    for (; i + 8 <= to; i += 8) {
        const __m256i M = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.m + i)));
        const __m256i left = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.m + i - 1)));
        const __m256i above = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.up + i)));
        const __m256i dx = _mm256_sub_epi32(M, left), dy = _mm256_sub_epi32(M, above);
        const __mmask8 flat = _mm256_cmpeq_epi32_mask(_mm256_or_si256(dx, dy), zero);
        const __m256i S = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.S + i));
        if (flat == 0xff) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row.D + i), S);
            continue;
        }
        // The sampling point: the pixel's integer position plus the displacement.
        const __m512d gx = _mm512_mul_pd(_mm512_cvtepi32_pd(dx), K);
        const __m512d gy = _mm512_mul_pd(_mm512_cvtepi32_pd(dy), K);
        const __m512d X = _mm512_add_pd(_mm512_cvtepi32_pd(_mm256_add_epi32(_mm256_set1_epi32(row.x + i), lanes)), gx);
        const __m512d Y = _mm512_add_pd(Yrow, gy);
        const __mmask8 valid = _mm512_cmp_pd_mask(X, minusHalf, _CMP_GT_OQ) & _mm512_cmp_pd_mask(Y, minusHalf, _CMP_GT_OQ) &
                               _mm512_cmp_pd_mask(X, limX, _CMP_LE_OQ) & _mm512_cmp_pd_mask(Y, limY, _CMP_LE_OQ);
        // (zero, v) keeps v's sign at 0, as max(v, 0.0) does.
        const __m512d xp = _mm512_max_pd(zeroD, _mm512_sub_pd(X, half));
        const __m512d yp = _mm512_sub_pd(Y, half);
        const __m512d fi = _mm512_roundscale_pd(xp, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        const __m512d fj = _mm512_roundscale_pd(yp, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        const __m512d fx = _mm512_sub_pd(xp, fi), fy = _mm512_sub_pd(yp, fj);
        const __m256i ix = _mm512_cvttpd_epi32(fi), jy = _mm512_cvttpd_epi32(fj);
        __m256i r0, r1;
        __m512d f;
        if (frame) {
            r0 = jy;
            r1 = _mm256_add_epi32(jy, ones);
            f = fy;
        } else {
            // Rows of the point's own field: j and j + 2 when j is of it, else j - 1 and j + 1.
            const __m256i odd = _mm256_and_si256(jy, ones);
            const __mmask8 same = _mm256_cmpeq_epi32_mask(_mm256_sub_epi32(zero, odd), oddField);
            r0 = _mm256_mask_sub_epi32(jy, __mmask8(~same), jy, ones);
            r1 = _mm256_mask_add_epi32(_mm256_add_epi32(jy, ones), same, jy, _mm256_set1_epi32(2));
            const __m512d halfF = _mm512_mul_pd(fy, half);
            f = _mm512_mask_add_pd(halfF, __mmask8(~same), halfF, half);
        }
        r0 = _mm256_maskz_mov_epi32(valid, _mm256_min_epi32(_mm256_max_epi32(r0, zero), lastRow));
        r1 = _mm256_maskz_mov_epi32(valid, _mm256_min_epi32(_mm256_max_epi32(r1, zero), lastRow));
        // Each row's two neighbours in one 64-bit read. The last column has no right
        // neighbour: the read starts one pixel to the left, so nothing past the image is read.
        const __m256i i0 = _mm256_maskz_mov_epi32(valid, ix);
        const __mmask8 right = _mm256_cmplt_epi32_mask(_mm256_add_epi32(i0, ones), W);
        const __m256i start = _mm256_mask_add_epi32(_mm256_sub_epi32(i0, ones), right, i0, zero);
        const __m512i t = _mm512_permutexvar_epi32(
            split, _mm512_i32gather_epi64(_mm256_add_epi32(_mm256_mullo_epi32(r0, W), start), pairs, 4));
        const __m512i b = _mm512_permutexvar_epi32(
            split, _mm512_i32gather_epi64(_mm256_add_epi32(_mm256_mullo_epi32(r1, W), start), pairs, 4));
        const __m256i tl = _mm512_castsi512_si256(t), tr = _mm512_extracti64x4_epi64(t, 1);
        const __m256i bl = _mm512_castsi512_si256(b), br = _mm512_extracti64x4_epi64(b, 1);
        const __m256i p00 = _mm256_mask_mov_epi32(tr, right, tl), p10 = _mm256_maskz_mov_epi32(right, tr);
        const __m256i p01 = _mm256_mask_mov_epi32(br, right, bl), p11 = _mm256_maskz_mov_epi32(right, br);

        __m256i out = zero, alpha = zero;
        for (int c = 0; c < 4; ++c) {
            const __m256i v = Bilinear(_mm256_shuffle_epi8(p00, pick[c]), _mm256_shuffle_epi8(p10, pick[c]),
                                       _mm256_shuffle_epi8(p01, pick[c]), _mm256_shuffle_epi8(p11, pick[c]), fx, f,
                                       bias);
            if (c == 0)
                alpha = v;
            out = _mm256_or_si256(out, _mm256_slli_epi32(_mm256_and_si256(v, byteMask), 8 * c));
        }
        // 0 outside the image and where alpha comes to 0; the undo pixel where the mask is flat.
        const __mmask8 keep = valid & __mmask8(~_mm256_cmpeq_epi32_mask(alpha, zero));
        out = _mm256_mask_mov_epi32(_mm256_maskz_mov_epi32(keep, out), flat, S);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row.D + i), out);
    }
    return i;
}

} // namespace

tRowFn RowAVX512()
{
    return Row8;
}

} // namespace nWarpRow

#else

nWarpRow::tRowFn nWarpRow::RowAVX512()
{
    return nullptr;
}

#endif

#include "display/displayarea_avx2.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace nDisplayAvx2 {

#if defined(__AVX2__)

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

void MixPairs(Pixel const* row, int a, std::int32_t const* columns, Pixel* out, int n)
{
    const __m256i z = _mm256_setzero_si256();
    const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i even = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2), odd = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    // The bytes of the two pixels of a pair side by side, channel by channel.
    const __m256i weave = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                                           7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i half = _mm256_set1_epi32(128);
    const __m128i base = _mm_set1_epi32(a), full = _mm_set1_epi32(256);
    long long const* pairs = reinterpret_cast<long long const*>(row);
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m256i c = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<__m256i const*>(columns + 2 * j)), split);
        const __m128i ix = _mm_sub_epi32(_mm256_castsi256_si128(c), base);
        const __m128i fx = _mm256_extracti128_si256(c, 1);
        const __m128i w = _mm_or_si128(_mm_slli_epi32(fx, 16), _mm_sub_epi32(full, fx));
        const __m256i w256 = _mm256_castsi128_si256(w);
        const __m256i p = _mm256_shuffle_epi8(_mm256_i32gather_epi64(pairs, ix, 4), weave);
        __m256i lo = _mm256_madd_epi16(_mm256_unpacklo_epi8(p, z), _mm256_permutevar8x32_epi32(w256, even));
        __m256i hi = _mm256_madd_epi16(_mm256_unpackhi_epi8(p, z), _mm256_permutevar8x32_epi32(w256, odd));
        lo = _mm256_srli_epi32(_mm256_add_epi32(lo, half), 8);
        hi = _mm256_srli_epi32(_mm256_add_epi32(hi, half), 8);
        const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(lo, hi), z);
        const __m256i ordered = _mm256_permute4x64_epi64(packed, 0x08); // [p0 p1] [p2 p3]
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm256_castsi256_si128(ordered));
    }
    for (; j < n; ++j) {
        Pixel const* p = row + (columns[2 * j] - a);
        const unsigned fx = unsigned(columns[2 * j + 1]);
        Pixel v = 0;
        for (int s = 0; s < 32; s += 8)
            v |= Pixel((((p[0] >> s) & 0xffu) * (256 - fx) + ((p[1] >> s) & 0xffu) * fx + 128) >> 8) << s;
        out[j] = v;
    }
}

#else

bool Built()
{
    return false;
}

void MixRows(Pixel const*, Pixel const*, Pixel*, int, int) {}

void MixPairs(Pixel const*, int, std::int32_t const*, Pixel*, int) {}

#endif

} // namespace nDisplayAvx2

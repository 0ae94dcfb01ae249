// This file alone is built for AVX-512 VBMI.
#include "core/cpuinfo.h"
#include "filterstack/filters/effects/straightmap_avx512.h"


#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VBMI__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "filterstack/filters/effects/straightbytes_avx512.h"

#include <immintrin.h>

namespace nFilterStack {

bool nStraightMapAvx512::Available()
{
    return nOS::nCPUInfo::HasAVX512VBMI();
}

void nStraightMapAvx512::MapRow(Pixel const* in, Pixel* out, int width, unsigned char const* table)
{
    using namespace nStraightBytesAvx512;
    __m512i const t0 = _mm512_loadu_si512(table), t1 = _mm512_loadu_si512(table + 64);
    __m512i const t2 = _mm512_loadu_si512(table + 128), t3 = _mm512_loadu_si512(table + 192);
    __m512i const opaque = _mm512_set1_epi8(-1);
    __mmask64 const alphas = 0x1111111111111111ull; // byte 0 of every pixel
    auto group = [&](__m512i v) {
        if (_mm512_mask_cmpneq_epi8_mask(alphas, v, opaque) == 0)
            return _mm512_mask_blend_epi8(alphas, Lookup(v, t0, t1, t2, t3), v);
        // Unmultiplied (alpha 0 holds the colours at 0), mapped with alpha byte
        // 255 and premultiplied again: the alpha byte comes out as a.
        __m512i const mapped = _mm512_mask_blend_epi8(alphas, Lookup(StraightColours(v), t0, t1, t2, t3), opaque);
        return Premultiply(mapped, SpreadAlpha(v));
    };
    ForGroups(in, out, width, group);
}

} // namespace nFilterStack

#else

namespace nFilterStack {

bool nStraightMapAvx512::Available()
{
    return false;
}

void nStraightMapAvx512::MapRow(Pixel const*, Pixel*, int, unsigned char const*) {}

} // namespace nFilterStack

#endif

// The triple mix's row loop with 512-bit vectors; this file alone is built for AVX-512 and
// is only called when the processor has it.
#include "blend/pixelmix_avx512.h"

#if defined(__AVX2__) && defined(__AVX512F__) && defined(__AVX512BW__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "blend/pixelmixtriple.inc"

bool nPixelMixAvx512::Available()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512bw");
    }();
    return has;
}

int nPixelMixAvx512::MixTripleRow(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int n,
                                  unsigned d)
{
    return MixTriple<cWide512>(bottom, middle, top, dst, n, d);
}

#else

bool nPixelMixAvx512::Available()
{
    return false;
}

int nPixelMixAvx512::MixTripleRow(const Pixel*, const Pixel*, const Pixel*, Pixel*, int, unsigned)
{
    return 0;
}

#endif

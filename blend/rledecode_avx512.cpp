// The vector run decoder with 512-bit vectors for long runs; this file alone is built for
// AVX-512 and is only called when the processor has it.
#include "blend/rledecode_avx512.h"

#if defined(__AVX2__) && defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__)
// The compiler's AVX-512 intrinsics start results from deliberately undefined vectors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define VELMORA_RLE_NS nRleAvx512
#include "blend/rledecode_vector.inc"

bool nRleAvx512::Available()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    }();
    return has;
}

#else

namespace nRleAvx512 {

bool Available()
{
    return false;
}

const unsigned char* AeroDecompress(Pixel*, const unsigned char*, std::size_t, int, int)
{
    return nullptr;
}

void AeroDecompressTiles(Pixel*, std::ptrdiff_t, int, int, int, const unsigned char**, std::size_t*, bool*, int,
                         bool)
{
}

void TintTiles(Pixel*, std::ptrdiff_t, int, int, int, const unsigned char**, std::size_t*, bool*, int, Pixel) {}

} // namespace nRleAvx512

#endif

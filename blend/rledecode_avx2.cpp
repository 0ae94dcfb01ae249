// The vector run decoder on 256-bit vectors; this file alone is built for AVX2 and is only
// called when the processor has it.
#include "blend/rledecode_avx2.h"

#if defined(__AVX2__)
#define VELMORA_RLE_NS nRleAvx2
#include "blend/rledecode_vector.inc"

bool nRleAvx2::Built()
{
    return true;
}

#else

namespace nRleAvx2 {

bool Built()
{
    return false;
}

const unsigned char* AeroDecompress(Pixel*, const unsigned char*, std::size_t, int, int)
{
    return nullptr;
}

void TintTiles(Pixel*, std::ptrdiff_t, int, int, int, const unsigned char**, std::size_t*, bool*, int, Pixel) {}

void AeroDecompressTiles(Pixel*, std::ptrdiff_t, int, int, int, const unsigned char**, std::size_t*, bool*, int,
                         bool)
{
}

} // namespace nRleAvx2

#endif

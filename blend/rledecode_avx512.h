// The vector run decoder with runs of sixteen pixels and more laid on 512-bit vectors
// (AVX-512 F, BW and VL; built for them, called only where the processor has them): the
// same pixels as the AVX2 form, whose functions these are.
#pragma once

#include "core/pixel.h"
#include "core/widevectors.h"

#include <cstddef>

namespace nRleAvx512 {

// Whether this build holds the form and the processor runs it.
bool Available();

// Available and wide vectors enabled.
inline bool Use()
{
    return Available() && nWideVectors::Enabled();
}

// As nRleAvx2's.
const unsigned char* AeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, int density);
void AeroDecompressTiles(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at,
                         std::size_t* left, bool* failed, int density, bool overOpaque);
void TintTiles(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at,
               std::size_t* left, bool* failed, int step, Pixel colour);

} // namespace nRleAvx512

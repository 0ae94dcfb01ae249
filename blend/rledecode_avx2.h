// AeroDecompress on 256-bit vectors (built for AVX2, called only where the processor has
// it): the same pixels as the 128-bit form, eight at a time.
#pragma once

#include "core/pixel.h"

#include <cstddef>

namespace nRleAvx2 {

// Whether this build holds the AVX2 form.
bool Built();

const unsigned char* AeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, int density);

// AeroDecompress over h rows of tiles side by side, so that the choices are made once for
// all: tile k's rows are packed at at[k] (left[k] bytes; null: left out) and laid over
// dst + k * tileW, w pixels across in all; dst moves on by stride pixels after each row. A
// tile whose bytes end early gets a null at[k] and failed[k] set; the others go on. With
// overOpaque the caller knows every pixel of dst there to be opaque (it stays so).
void AeroDecompressTiles(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at,
                         std::size_t* left, bool* failed, int density, bool overOpaque);

// A tint colour laid over the tiles as AeroDecompressTiles lays them (step 0 ... 256; other
// steps lay nothing): BlendPixels_DensityColor's rule for each source pixel.
void TintTiles(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at,
               std::size_t* left, bool* failed, int step, Pixel colour);

} // namespace nRleAvx2

// AeroDecompress on 256-bit vectors (built for AVX2, called only where the processor has
// it): the same pixels as the 128-bit form, eight at a time.
#pragma once

#include "core/pixel.h"

#include <cstddef>

namespace nRleAvx2 {

// Whether this build holds the AVX2 form.
bool Built();

const unsigned char* AeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, int density);

} // namespace nRleAvx2

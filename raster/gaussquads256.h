// The quad form of the 8-bit Gaussian blur (nGaussQuads) on 256-bit vectors, for
// processors with byte dot products on them (AVX-VNNI) and without the 512-bit form
// or with it turned off: the same quads and sums, eight lanes at a time. Internal to
// raster/; reached through nGaussQuads.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nGaussQuads256 {

// Whether the processor runs these functions.
bool Has();

// As nGaussQuads' functions of the same names. RowQuads' order within each 32
// elements: the four 8-lane vectors hold elements 16L + 4v .. 16L + 4v + 3 of lane
// group L (L = 0, 1), which ConvolveRows reads.
void LineQuads(std::uint32_t* q, const std::uint8_t* line, int count);
void RowQuads(std::uint32_t* q, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
              const std::uint8_t* d, int count);
void ConvolveLine(std::uint8_t* out, const std::uint32_t* first, int count, std::ptrdiff_t stride,
                  const std::uint32_t* quads, int taps, std::int64_t sum, float inv);
void ConvolveRows(std::uint8_t* out, std::ptrdiff_t outStride, const std::uint32_t* first, int count, int rows,
                  std::ptrdiff_t stride, const std::uint32_t* quads, int taps, std::int64_t sum, float inv);

} // namespace nGaussQuads256

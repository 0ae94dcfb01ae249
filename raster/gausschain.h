// The quad form of the 8-bit Gaussian blur (nGaussQuads) for kernels of few quads, run
// as a chain: the quads of a line are read one vector at a time, in order, and each is
// summed at once into every output that reads it, with the outputs' sums and the
// kernel's weights held in registers. Step s makes vector s of the line's quads and
// completes output s - (N - 1), N the kernel's quads. Internal to raster/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nGaussChain {

// The most quads a kernel the chain takes may have: its sums and weights fill the registers.
constexpr int kMostQuads = 12;

// Whether the processor runs the chain and the blur is to take it for the kernel of
// `taps` taps: up to kMostQuads quads.
bool Takes(int taps);
// Turns the blur's use of the chain off and on again (on by default), so that tests reach
// the other quad form for kernels the chain takes.
void SetUsed(bool used);

// out[e] = trunc(float(acc) * inv) for e in [0, count), acc the sum of the kernel around
// byte e of a line of pixels (4 bytes apart) starting at line. Reads from line - 4 (taps - 1)
// up to 4 (taps - 1) + 64 bytes past count.
void Line(std::uint8_t* out, const std::uint8_t* line, int count, const std::uint32_t* quads, int taps,
          std::int64_t sum, float inv);

} // namespace nGaussChain

// Line convolution of 16-bit samples (at most 32767 for the sum of two) with
// 32-bit sums, two taps at a time: the fast form of the Gaussian blur for
// 8-bit channels. Internal to raster/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nGaussPairs {

// Elements computed per block; counts passed to ConvolvePairs are multiples of it.
constexpr int kBlock = 32;

// Packs the weights of taps 1 .. taps - 1 two by two into pairs[0 .. PairCount(taps) - 1],
// tap 2q + 1 in the low half and tap 2q + 2 (0 past the last tap) in the high half.
int PairCount(int taps);
void PackPairs(const unsigned short* weights, int taps, std::int32_t* pairs);

// out[e] = 256 * c[e] + sum over k = 1 .. 2 * npairs of w[k] * (c[e - k * stride] + c[e + k * stride])
// for e in [0, count); every element read must exist (2 * npairs samples each side).
void ConvolvePairs(std::int32_t* out, const std::int16_t* c, int count, std::ptrdiff_t stride,
                   const std::int32_t* pairs, int npairs);

// The implementations ConvolvePairs chooses from, best first where the
// processor has it; the choice does not change the result.
enum eLevel { kPlain = 0, kSSE2 = 1, kAVX2 = 2 };
bool Available(eLevel level);
void ConvolvePairsAt(eLevel level, std::int32_t* out, const std::int16_t* c, int count, std::ptrdiff_t stride,
                     const std::int32_t* pairs, int npairs);

} // namespace nGaussPairs

// The 8-bit Gaussian blur's fast form: samples held as interleaved pairs of 16-bit
// lanes, so that one multiply-add takes two taps of both sides, and sums normalised
// to bytes as they come out. Internal to raster/.
//
// A line of samples c (each sample `stride` elements of one byte) is held twice, as
// 32-bit pairs: D[e] = (c[e], c[e + stride]) and X[e] = (c[e + stride], c[e]), low half
// first. Tap pair q of the kernel (taps 2q + 1 and 2q + 2) then reads
// X[e - (2q + 2) stride] + D[e + (2q + 1) stride], which holds both sides' sums of the
// two taps side by side.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nGaussRows {

// The forms of ConvolveNormalise, best last; the choice does not change the result.
// kAVX512 is not available while the 512-bit forms are turned off (nWideVectors).
enum eLevel { kAVX2 = 0, kAVX512 = 1 };
bool Available(eLevel level);
// Whether the processor runs these functions (AVX2 at least).
bool Available();

// D[e] = (a[e], b[e]) and X[e] = (b[e], a[e]) for e in [0, count), count a multiple of 16;
// D alone when x is null.
void Interleave(std::uint32_t* d, std::uint32_t* x, const std::uint8_t* a, const std::uint8_t* b, int count);

// out[e] = trunc(float(acc) * inv) for e in [0, count), acc being the 32-bit sum
// 256 c[e] + sum over k = 1 .. 2 npairs of w[k] (c[e - k stride] + c[e + k stride]) with
// the pairs of nGaussPairs::PackPairs. Only count bytes are written, but D and X are read
// for the elements up to count rounded up to 32. With x null, X is read as D with its
// halves swapped: less to hold, a shuffle more a tap pair (the better for few pairs).
// By the best form the processor has.
void ConvolveNormalise(std::uint8_t* out, const std::uint32_t* d, const std::uint32_t* x, int count,
                       std::ptrdiff_t stride, const std::int32_t* pairs, int npairs, float inv);
void ConvolveNormaliseAt(eLevel level, std::uint8_t* out, const std::uint32_t* d, const std::uint32_t* x, int count,
                         std::ptrdiff_t stride, const std::int32_t* pairs, int npairs, float inv);

// The column sums of kernels of at most two taps each side, straight from the bytes of
// five rows (two above, the row itself, two below): out[e] = trunc(float(acc) * inv) with
// acc = 256 c[e] + w1 (rows[1][e] + rows[3][e]) + w2 (rows[0][e] + rows[4][e]), c = rows[2]
// and pair = w1 | w2 << 16 as nGaussPairs::PackPairs packs it. The rows are read up to
// count rounded up to 64; only count bytes are written. Needs Available(kAVX512).
void ConvolveNear(std::uint8_t* out, const std::uint8_t* const* rows, int count, std::int32_t pair, float inv);

} // namespace nGaussRows

// The classic integer convolution of an image, 3 x 3 or 5 x 5, in place: the
// straight colour of every pixel's neighbourhood (coordinates clamped to the
// image) weighted by a 25-entry row-major 5 x 5 matrix, divided by the sum of the
// used entries (1 when that sum is 0), limited to 0 .. 255 and premultiplied
// again with the pixel's own alpha, which is never convolved. Sums are taken in
// 64 bits, so any int entries give exact results.
#pragma once

#include "core/pixel.h"

#include <cstdint>

struct RGBABlock;

// The working rows of one output row: for each of the 3 (or 5) source rows
// from the top, the straight red, green and blue planes, each starting at its
// left border (1 pixel for 3 x 3, 2 for 5 x 5, copies of the edge pixels).
struct cConvolveRows {
    std::uint8_t const* plane[5][3] = {};
};

// 3 x 3: entries 6, 7, 8 / 11, 12, 13 / 16, 17, 18 of the matrix. 0, or -1 after
// the out-of-memory warning when the working rows cannot be allocated (block
// unchanged). A block without pixels is left alone.
int ExecuteF33_2(RGBABlock* block, int const* matrix);
// 5 x 5: all 25 entries.
int ExecuteF55_2(RGBABlock* block, int const* matrix);

// One output row of width pixels, written over out (whose alpha is kept) from
// the working rows; divisor is never 0.
void CalcF33_2(cConvolveRows const& rows, int const* matrix, Pixel* out, int width, std::int64_t divisor);
void CalcF55_2(cConvolveRows const& rows, int const* matrix, Pixel* out, int width, std::int64_t divisor);

// Internal to the warp kernel: one row of samples handed to the form built for
// AVX2, which reads them exactly as the plain form does, four pixels at a time.
#pragma once

#include <cstdint>

#include "core/pixel.h"

namespace nWarpRow {

struct Row {
    const std::uint16_t* m;  // mask row at the first pixel; m[-1] is read
    const std::uint16_t* up; // the row above (m itself on the mask's top row)
    const Pixel* S;          // undo row at the first pixel
    Pixel* D;                // page row at the first pixel
    int x, y;                // page position of the first pixel
    double k;                // displacement per unit of mask slope
    const Pixel* src;        // the undo image, row j at src + j * W
    int W, H;
    double limitX, limitY;   // last readable positions
    int field;               // nField::eFieldPosition
};

// Pixels [from, to) of the row in groups of four, each set to its undo pixel where
// the mask is flat, else to the sample; answers the first pixel not done.
using tRowFn = int (*)(const Row& row, int from, int to);

// The AVX2 form (four pixels a step) and the AVX-512 one (eight); null where the
// build has none.
tRowFn RowAVX2();
tRowFn RowAVX512();

// At the AVX2 level the kernel takes the AVX-512 form where the processor has it,
// unless told not to (tests compare both forms); answers the setting before.
bool AllowAVX512(bool allow);
// Whether this processor and build have the AVX-512 form.
bool HasAVX512();

} // namespace nWarpRow

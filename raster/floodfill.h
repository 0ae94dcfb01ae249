// Flood fill of a 16-bit mask: marks the 4-connected area of equal source
// samples around a seed.
#pragma once

#include <cstdint>

struct MaskBlock;

// The bounding rectangle of a fill; all zero when nothing was filled.
struct FloodRect {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

// Writes 65535 into every dst sample 4-connected to (x, y) through src samples
// equal to src at (x, y); a dst sample that is not 0 counts as already filled
// and starts no run. Returns the rectangle of the rows and columns reached,
// (x, y, 1, 1) when the seed is already filled, and all zero when the seed
// lies outside either mask (the fill stays within both).
FloodRect Flood(const MaskBlock* src, MaskBlock* dst, int x, int y);

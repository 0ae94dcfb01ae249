// The row operations of the stencil and the selection mask, on the widest vectors the
// processor has (the level of blend/rowisa.h, which tests set in turn); every level gives
// the bytes of the plain rule.
#pragma once

#include "core/pixel.h"

#include <cstdint>

namespace nMaskRows {

// Pulls each byte of page back toward undo by the stencil sample s of its pixel:
// u + trunc((p - u) * s / 255). s 255 keeps p, s 0 gives u, p = u stays.
void StencilRow(Pixel* page, const Pixel* undo, const std::uint8_t* stencil, int count);
// mask = min(255, mask + stroke / 256).
void AddStrokeRow(std::uint8_t* mask, const std::uint16_t* stroke, int count);
// mask = max(0, mask - stroke / 256).
void SubtractStrokeRow(std::uint8_t* mask, const std::uint16_t* stroke, int count);

// The kernels of one vector level (the AVX2 ones are built in a file of their own).
struct cTable {
    void (*stencil)(Pixel*, const Pixel*, const std::uint8_t*, int);
    void (*add)(std::uint8_t*, const std::uint16_t*, int);
    void (*subtract)(std::uint8_t*, const std::uint16_t*, int);
};
// Null where the build or the processor lacks the level.
const cTable* TableSSE2();
const cTable* TableAVX2();

} // namespace nMaskRows

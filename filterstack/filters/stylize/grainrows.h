// Grain's last steps: the noise block enlarged smoothly to the frame and added
// to the source's straight colours with a strength per channel, premultiplied.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

namespace nFilterStack::nGrain {

struct cStrength {
    int red, green, blue, alpha; // alpha 0 leaves it
    bool monochrome;             // every channel from the noise's alpha byte
};

// The noise enlarged into dst by nField::BlitTrilinear, then added row by row.
void AddEnlarged(RGBABlock const* src, RGBABlock const* noise, RGBABlock* dst, cStrength const& k);

// One row of the same in one pass: n source pixels and the noise enlarged
// between noise rows row0 and row1 at row weight fy, column x reading columns
// i0[x] and i1[x] at weight fx[x] (the tables padded to a multiple of 8).
using tFusedRow = void (*)(Pixel const* src, Pixel* out, int n, Pixel const* row0, Pixel const* row1, float fy,
                           int const* i0, int const* i1, float const* fx, cStrength const& k);
tFusedRow FusedRowAVX2(); // only where the processor runs AVX2

// The same results as AddEnlarged in one pass per row, the enlargement's column
// positions taken once. Only for a noise block that the blit enlarges
// bilinearly: narrower than dst, or of its size.
bool FusedFits(RGBABlock const* noise, RGBABlock const* dst);
void AddEnlargedFused(RGBABlock const* src, RGBABlock const* noise, RGBABlock* dst, cStrength const& k,
                      tFusedRow row);

} // namespace nFilterStack::nGrain

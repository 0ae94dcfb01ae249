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

// The enlargement's columns, padded to a multiple of 8: column x reads noise
// columns i0[x] and i1[x] at weight fx[x]. A group of eight columns g whose
// reads lie in the eight noise pixels from base[g] (−1 where they do not) reads
// them at offsets o0[x] and o1[x] from there.
struct cColumns {
    int const *i0, *i1, *o0, *o1, *base;
    float const* fx;
};

// One row of the same in one pass: n source pixels and the noise enlarged
// between noise rows row0 and row1 at row weight fy.
using tFusedRow = void (*)(Pixel const* src, Pixel* out, int n, Pixel const* row0, Pixel const* row1, float fy,
                           cColumns const& columns, cStrength const& k);
tFusedRow FusedRowAVX2(); // only where the processor runs AVX2

// The same results as AddEnlarged in one pass per row, the enlargement's column
// positions taken once. Only for a noise block that the blit enlarges
// bilinearly: narrower than dst, or of its size.
bool FusedFits(RGBABlock const* noise, RGBABlock const* dst);
void AddEnlargedFused(RGBABlock const* src, RGBABlock const* noise, RGBABlock* dst, cStrength const& k,
                      tFusedRow row);

} // namespace nFilterStack::nGrain

// Bilinear reads along one destination row span where the source point moves
// linearly with the column: out[x] = ReadSubPixel(source, xx · d + bx,
// yx · d + by) with d = x + 0.5 − centreX, for x in [first, end). Where the
// processor runs AVX2, eight points are mixed at a time in single precision
// wherever an error bound shows the truncated byte is the double read's, and
// four at a time with the double read's arithmetic in its order elsewhere, so
// the pixels equal the one-by-one reads bit for bit.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

namespace nFilterStack::nKaleidoscope {

struct cSpanMap {
    double centreX, xx, bx, yx, by;
};

void ReadSpan(RGBABlock const* source, cSpanMap const& map, Pixel* out, int first, int end);

// The one-by-one reads, whatever the processor.
void ReadSpanPlain(RGBABlock const* source, cSpanMap const& map, Pixel* out, int first, int end);

} // namespace nFilterStack::nKaleidoscope

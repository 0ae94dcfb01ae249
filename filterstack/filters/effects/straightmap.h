// One 256-entry table applied to the straight colours of premultiplied pixels,
// from a source into a destination: alpha 0 gives 0, alpha 255 maps the colours
// as they are, others are unmultiplied (c × 255 / a, at most 255), mapped and
// premultiplied again. Alpha is kept. Rows run over the processors.
#pragma once

#include "raster/field.h"

struct RGBABlock;

namespace nFilterStack {

// The rows of the field (all for kFrame) over the area the two blocks share;
// rows of the other field are left.
void MapStraightColours(RGBABlock const* src, RGBABlock* dst, unsigned char const (&table)[256],
                        nField::eFieldPosition field);

} // namespace nFilterStack

// The straight colour map of a row on 512-bit vectors (AVX-512 VBMI; built for it,
// called only where the processor has it): sixteen pixels at a time, opaque ones
// through byte lookups alone, the same bytes as the per-alpha map of the table.
#pragma once

#include "core/pixel.h"
#include "core/widevectors.h"

namespace nFilterStack::nStraightMapAvx512 {

// Whether this build holds the loop and the processor runs it.
bool Available();

// Available and wide vectors enabled.
inline bool Use()
{
    return Available() && nWideVectors::Enabled();
}

// The colours of width pixels unmultiplied, through table and premultiplied again.
void MapRow(Pixel const* in, Pixel* out, int width, unsigned char const* table);

} // namespace nFilterStack::nStraightMapAvx512

// Colour adjust on 512-bit vectors (AVX-512 VBMI; built for it, called only
// where the processor has it): sixteen premultiplied pixels at a time
// unmultiplied, through the tone table, the saturation remap and the hue
// turn, and premultiplied again, in one pass from a source to a destination.
// Clear groups skip the colour work, opaque ones the alpha steps, and a group
// of one straight colour takes it from a small table of the colours of such
// groups met before. The same bytes as the one-pixel steps.
#pragma once

#include "core/pixel.h"
#include "filterstack/filters/colour/adjustmemo.h"

namespace nFilterStack::nAdjustAvx512 {

// Whether this build holds the loop and the processor runs it.
bool Available();

// n pixels of in into out (in may be out). tone is null when it leaves every
// byte; addend is the saturation table's; the hue is turned by turn (a
// fraction of a turn) when rotate. memo holds only colours adjusted with
// these values.
void AdjustRow(Pixel const* in, Pixel* out, int n, unsigned char const* tone, int addend, float turn, bool rotate,
               cAdjustMemo& memo);

} // namespace nFilterStack::nAdjustAvx512

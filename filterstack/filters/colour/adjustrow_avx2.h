// Colour adjust on 256-bit vectors (AVX2; built for it, called only where the
// processor has it): the rows of adjustrow_avx512.h eight pixels at a time,
// with the same hue turn (adjuststeps.h), the saturation remap in integer
// lanes, and the same bytes.
#pragma once

#include "core/pixel.h"
#include "filterstack/filters/colour/adjustmemo.h"

namespace nFilterStack::nAdjustAvx2 {

// Whether this build holds the loop and the processor runs it.
bool Available();

// n pixels of in into out (in may be out). tone is null when it leaves every
// byte; addend is the saturation table's; the hue is turned by turn (a
// fraction of a turn) when rotate. memo holds only colours adjusted with
// these values.
void AdjustRow(Pixel const* in, Pixel* out, int n, unsigned char const* tone, int addend, float turn, bool rotate,
               cAdjustMemo& memo);

} // namespace nFilterStack::nAdjustAvx2

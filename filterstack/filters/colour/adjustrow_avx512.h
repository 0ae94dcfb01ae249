// Colour adjust on 512-bit vectors (AVX-512 VBMI; built for it, called only
// where the processor has it): sixteen premultiplied pixels at a time
// unmultiplied, through the tone table, the saturation remap and the hue
// turn, and premultiplied again, in one pass from a source to a destination.
// Clear groups skip the colour work, opaque ones the alpha steps, and a group
// of one straight colour takes it from a small table of the colours of such
// groups met before. The same bytes as the one-pixel steps.
#pragma once

#include "core/pixel.h"

namespace nFilterStack::nAdjustAvx512 {

// Whether this build holds the loop and the processor runs it.
bool Available();

// The straight colours of one-colour groups and what they became, for the
// rows of one render with one set of values (Clear before the first row).
struct cMemo {
    static constexpr int kSize = 1024;
    Pixel key[kSize];   // colour bytes shifted down (0xFFFFFFFF: empty)
    Pixel value[kSize]; // the adjusted colour bytes, alpha byte 0
    void Clear();
};

// n pixels of in into out (in may be out). tone is null when it leaves every
// byte; addend is the saturation table's; the hue is turned by turn (a
// fraction of a turn) when rotate. memo holds only colours adjusted with
// these values.
void AdjustRow(Pixel const* in, Pixel* out, int n, unsigned char const* tone, int addend, float turn, bool rotate,
               cMemo& memo);

} // namespace nFilterStack::nAdjustAvx512

// The saturation remap and the hue rotation of Colour adjust over a run: the
// vector kernel for the instruction set in use, the one-pixel forms for the
// rest of the run.
#include "blend/rowisa.h"
#include "filterstack/filters/colour/adjustkernel.h"
#include "filterstack/filters/colour/coloradjust.h"

#include <cmath>

namespace nFilterStack {

void cFSFColorAdjust::DoSaturationAndHue(Pixel* pixels, int n, int add, float degrees)
{
    float const turn = degrees * 0.0027777778f;
    bool const rotate = std::isfinite(degrees) && turn - std::floor(turn) != 0.0f;
    int done = 0;
    if (nRowIsa::Level() == nRowIsa::kAVX2 && SaturationAndHueAVX2())
        done = SaturationAndHueAVX2()(pixels, n, add, turn, rotate);
    else if (nRowIsa::Level() != nRowIsa::kPlain)
        done = nAdjustKernel::Run(pixels, n, add, turn, rotate);
    if (done < n) {
        unsigned char table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<unsigned char>(i + add < 0 ? 0 : i + add > 255 ? 255 : i + add);
        DoSaturationLUT(pixels + done, n - done, table);
        if (rotate)
            DoHueRotation(pixels + done, n - done, degrees);
    }
}

} // namespace nFilterStack

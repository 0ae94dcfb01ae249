// The Colour adjust kernel on 256-bit vectors; this file alone is built for
// AVX2 and is only called when the processor has it.
#include "filterstack/filters/colour/adjustkernel.h"

namespace nFilterStack {

#if defined(__AVX2__)
tSaturationAndHueRun SaturationAndHueAVX2()
{
    return nAdjustKernel::Run;
}
#else
tSaturationAndHueRun SaturationAndHueAVX2()
{
    return nullptr;
}
#endif

} // namespace nFilterStack

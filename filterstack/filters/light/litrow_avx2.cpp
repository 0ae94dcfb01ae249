// The lighting engine's row kernel; this file alone is built for AVX2 and is
// only called when the processor has it.
#include "filterstack/filters/light/litrow.h"

namespace nFilterStack {

#if defined(__AVX2__)
tLitRowRun LitRowAVX2()
{
    return nLitRow::Run;
}
#else
tLitRowRun LitRowAVX2()
{
    return nullptr;
}
#endif

} // namespace nFilterStack

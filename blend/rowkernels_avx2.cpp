// The row kernels on 256-bit vectors; this file alone is built for AVX2 and is only called
// when the processor has it.
#if defined(__AVX2__)
#define VELMORA_ROW_BYTES 32
#define VELMORA_ROW_TABLE TableAVX2
#include "blend/rowkernels.inc"
#else
#include "blend/rowkernels.h"
const nRowKernels::tRow* nRowKernels::TableAVX2()
{
    return nullptr;
}
#endif

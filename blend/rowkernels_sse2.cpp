// The row kernels on 128-bit vectors (every x86-64 processor has SSE2).
#if defined(__SSE2__)
#define VELMORA_ROW_BYTES 16
#define VELMORA_ROW_TABLE TableSSE2
#include "blend/rowkernels.inc"
#else
#include "blend/rowkernels.h"
const nRowKernels::tRow* nRowKernels::TableSSE2()
{
    return nullptr;
}
#endif

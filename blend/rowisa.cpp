/*
 * Keeps one process-wide vector level and picks the row kernels by it. The level starts at the
 * best one available, and SetLevel refuses one whose table is null. Kernel therefore indexes the
 * table of the current level without a null test.
 */
#include "blend/rowisa.h"
#include "core/cpuinfo.h"

#include "blend/rowkernels.h"

#include <atomic>

namespace nRowIsa {

namespace {

using nOS::nCPUInfo::HasAVX2;

eLevel Best()
{
    return Available(kAVX2) ? kAVX2 : Available(kSSE2) ? kSSE2 : kPlain;
}

std::atomic<int>& Current()
{
    // Initialised on the first call, so even a caller running during static initialisation gets a
    // valid level.
    static std::atomic<int> level{int(Best())};
    return level;
}

} // namespace

bool Available(eLevel level)
{
    switch (level) {
    case kPlain:
        return true;
    case kSSE2:
        return nRowKernels::TableSSE2() != nullptr;
    case kAVX2: {
        static const bool avx2 = HasAVX2() && nRowKernels::TableAVX2() != nullptr;
        return avx2;
    }
    }
    return false;
}

eLevel Level()
{
    return eLevel(Current().load(std::memory_order_relaxed));
}

bool SetLevel(eLevel level)
{
    if (!Available(level))
        return false;
    Current().store(int(level), std::memory_order_relaxed);
    return true;
}

} // namespace nRowIsa

namespace nRowKernels {

tRow Kernel(eOp op)
{
    switch (nRowIsa::Level()) {
    case nRowIsa::kAVX2:
        return TableAVX2()[op];
    case nRowIsa::kSSE2:
        return TableSSE2()[op];
    case nRowIsa::kPlain:
        break;
    }
    return nullptr;
}

} // namespace nRowKernels

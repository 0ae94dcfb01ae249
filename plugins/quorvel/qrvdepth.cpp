/*
 * Bounds how deeply calls and runs may nest on one thread. QRVEnterDepth weighs the levels asked
 * for against a per-thread count, then looks at the room left on the real stack, and adds them
 * when both checks pass. Its caller must later hand the same number to QRVLeaveDepth, and owes
 * nothing after a refusal.
 */
#include "plugins/quorvel/qrvdepth.h"

#include "core/limits.h"

#include <pthread.h>

#include <cstdint>
#include <string>

namespace {

thread_local int tgDepth = 0;
// The lowest address of this thread's stack; 0 until asked, 1 when unknown.
thread_local std::uintptr_t tgStackLow = 0;

std::uintptr_t StackLow()
{
    if (tgStackLow == 0) {
        // Set before asking, so a failed query leaves 1 and is not repeated at the next call.
        tgStackLow = 1;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* low = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attr, &low, &size) == 0 && low)
                tgStackLow = reinterpret_cast<std::uintptr_t>(low);
            pthread_attr_destroy(&attr);
        }
    }
    return tgStackLow;
}

} // namespace

char const* QRVDepthLimit()
{
    static std::string const text = "ERROR: call depth limit reached (" + std::to_string(nLimits::kScriptCallLevels) +
                                    " levels for the scripts running, a run counting as " +
                                    std::to_string(nLimits::kScriptRunLevels) + ").";
    return text.c_str();
}

char const* QRVNestingLimit()
{
    static std::string const text = "ERROR: too many nested runs (more than " +
                                    std::to_string(nLimits::kScriptNestedRuns) + " scripts running one another).";
    return text.c_str();
}

char const* QRVEnterDepth(int levels)
{
    // Subtracting on this side keeps a large request from overflowing a sum; with 3 levels left, 3
    // fit and 4 do not.
    if (levels > nLimits::kScriptCallLevels - tgDepth)
        return QRVDepthLimit();
    // The frame's own address: under the sanitizer a local may live on a
    // stack of its own.
    auto const here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    std::uintptr_t const low = StackLow();
    // An address below low is tested first, because the unsigned difference would wrap and pass as
    // ample room.
    if (low > 1 && (here < low || here - low < std::uintptr_t(nLimits::kScriptStackReserve)))
        return kQRVStackLimit;
    tgDepth += levels;
    return nullptr;
}

void QRVLeaveDepth(int levels) noexcept
{
    tgDepth -= levels;
}

int QRVDepth()
{
    return tgDepth;
}

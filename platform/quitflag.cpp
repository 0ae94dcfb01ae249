/*
 * Holds the separate reasons to quit and answers combined questions about them. The atomics use
 * relaxed order because each flag stands alone and announces no other data.
 */
#include "platform/quitflag.h"

#include <atomic>

int Final = 0;

namespace {

// Read by other threads (QuitPending); the signal flag is set in a signal handler.
std::atomic<int> sgNeedConfirmQuit{0};
std::atomic<int> sgQuitSignal{0};
// A lock could already be held by the very thread the handler interrupted, which would then wait
// for ever.
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
std::atomic<int> sgQuitWithoutAsking{0};
std::atomic<int> sgShutDown{0};

} // namespace

int NeedConfirmQuit()
{
    return sgNeedConfirmQuit.load(std::memory_order_relaxed) ? 1 : 0;
}

void NeedConfirmQuit(bool need)
{
    sgNeedConfirmQuit.store(need ? 1 : 0, std::memory_order_relaxed);
}

void RaiseQuitSignal()
{
    sgQuitSignal.store(1, std::memory_order_relaxed);
}

bool TakeQuitSignalFlag()
{
    // Reads and clears in one step, so a signal arriving in between is not lost.
    return sgQuitSignal.exchange(0, std::memory_order_relaxed) != 0;
}

bool QuitPending()
{
    return sgQuitSignal.load(std::memory_order_relaxed) != 0 ||
           sgNeedConfirmQuit.load(std::memory_order_relaxed) != 0;
}

int QuitWithoutAsking()
{
    return sgQuitWithoutAsking.load(std::memory_order_relaxed) ? 1 : 0;
}

void QuitWithoutAsking(bool on)
{
    sgQuitWithoutAsking.store(on ? 1 : 0, std::memory_order_relaxed);
}

bool QuitCertain()
{
    // A request to confirm is left out, since the user may still refuse.
    return Final > 0 || sgShutDown.load(std::memory_order_relaxed) != 0 ||
           sgQuitWithoutAsking.load(std::memory_order_relaxed) != 0 ||
           sgQuitSignal.load(std::memory_order_relaxed) != 0;
}

void ShutDownBegun()
{
    sgShutDown.store(1, std::memory_order_relaxed);
}

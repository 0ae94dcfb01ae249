/*
 * Keeps the installed callbacks for all threads and a last poll time per thread, from which the
 * wait and the next poll are worked out.
 */
#include "core/runpollhooks.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<bool (*)()> sgWanted{nullptr};
std::atomic<void (*)()> sgPoll{nullptr};

using tClock = std::chrono::steady_clock;
thread_local tClock::time_point tlLastPoll{};

} // namespace

void SetRunPollHooks(const cRunPollHooks& hooks)
{
    sgWanted.store(hooks.wanted);
    sgPoll.store(hooks.poll);
}

namespace nRunPoll {

bool Wanted()
{
    bool (*wanted)() = sgWanted.load(std::memory_order_acquire);
    return wanted && sgPoll.load(std::memory_order_acquire) && wanted();
}

int MsUntilDue()
{
    auto const left = tlLastPoll + std::chrono::milliseconds(kIntervalMs) - tClock::now();
    // Rounded up so that a wait does not end early: 0.4 ms left gives 1, not 0.
    auto const ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > 0 ? int(ms) : 0;
}

void PollIfDue()
{
    tClock::time_point const now = tClock::now();
    if (now - tlLastPoll < std::chrono::milliseconds(kIntervalMs))
        return;
    // Stored before the call, so the interval runs from the poll's start.
    tlLastPoll = now;
    if (void (*poll)() = sgPoll.load(std::memory_order_acquire))
        poll();
}

} // namespace nRunPoll

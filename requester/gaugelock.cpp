#include "requester/gaugelock.h"

#include "platform/stopflags.h"
#include "requester/workgauge.h"

#include <atomic>

namespace {

// Raised and lowered also by the reads of frames worked on threads of their own.
std::atomic<int> GaugeLocking{0};

} // namespace

void LockGauge()
{
    ++GaugeLocking;
}

void UnlockGauge()
{
    int count = GaugeLocking.load();
    while (count > 0 && !GaugeLocking.compare_exchange_weak(count, count - 1)) {
    }
}

int ResetGaugeLocking()
{
    const int old = GaugeLocking.exchange(0);
    stop = 0;
    WorkOff();
    return old;
}

int GaugeLockCount()
{
    return GaugeLocking;
}

#include "requester/gaugelock.h"

#include "platform/stopflags.h"
#include "requester/workgauge.h"

namespace {

int GaugeLocking = 0;

} // namespace

void LockGauge()
{
    ++GaugeLocking;
}

void UnlockGauge()
{
    if (GaugeLocking > 0)
        --GaugeLocking;
}

int ResetGaugeLocking()
{
    const int old = GaugeLocking;
    GaugeLocking = 0;
    stop = 0;
    WorkOff();
    return old;
}

int GaugeLockCount()
{
    return GaugeLocking;
}

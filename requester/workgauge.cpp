#include "requester/workgauge.h"

#include <atomic>

HReq* TmpReq = nullptr;
int cPushMouse::sgLockChange = 0;

namespace {
std::atomic<int> sgOpen{0};
} // namespace

bool IsWorkOn()
{
    return sgOpen.load() > 0;
}

void WorkOn(char const*)
{
    ++sgOpen;
}

int TraceWork(int, int)
{
    return 0;
}

void WorkOff()
{
    if (sgOpen.load() > 0)
        --sgOpen;
}

#include "core/cpuinfo.h"

#include <unistd.h>

#include <atomic>
#include <mutex>

namespace nOS::nCPUInfo {

namespace {

constexpr int kMaxProcessors = 32;

std::mutex sgLock;                        // guards the computation of the count in use
int sgActualProcessorCount = 0;           // 0 until asked
int sgFakeProcessorCount = 0;             // 0 = none
std::atomic<int> sgProcessorCount{0};     // the count in use, 0 until computed

// Called under sgLock.
void Recompute()
{
    if (sgActualProcessorCount == 0) {
        const long n = sysconf(_SC_NPROCESSORS_ONLN);
        sgActualProcessorCount = n >= 1 ? (n > 1024 ? 1024 : static_cast<int>(n)) : 1;
    }
    int count = sgFakeProcessorCount != 0 ? sgFakeProcessorCount : sgActualProcessorCount;
    if (count > kMaxProcessors)
        count = kMaxProcessors;
    if (count < 1)
        count = 1;
    sgProcessorCount.store(count);
}

} // namespace

int ProcessorCount()
{
    const int count = sgProcessorCount.load();
    if (count != 0)
        return count;
    std::lock_guard<std::mutex> guard(sgLock);
    if (sgProcessorCount.load() == 0)
        Recompute();
    return sgProcessorCount.load();
}

void SetFakeProcessorCount(int count)
{
    std::lock_guard<std::mutex> guard(sgLock);
    sgFakeProcessorCount = count;
    Recompute();
}

} // namespace nOS::nCPUInfo

#include "core/runmultiproc.h"

#include "core/cpuinfo.h"
#include "core/runparallel.h"

#include <atomic>

namespace {

std::atomic<int> sgProcessorSetting{0};

} // namespace

void SetRunMultiProcProcessorCount(int count)
{
    sgProcessorSetting.store(count);
    // Every parallel job follows the setting from now on, not only the next RunMultiProc.
    nOS::nCPUInfo::SetFakeProcessorCount(count);
}

int RunMultiProcProcessorCount()
{
    return sgProcessorSetting.load();
}

int RunMultiProc(int (*worker)(void* runner, int first, int last, void* data), int first, int last,
                 void* data)
{
    nOS::nCPUInfo::SetFakeProcessorCount(sgProcessorSetting.load());
    cRunParallel run(worker, first, last, data);
    run.Apply();
    return 0;
}

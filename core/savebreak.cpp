#include "core/savebreak.h"

#include "core/localstring.h"
#include "core/warn.h"

#include <atomic>

namespace {

std::atomic<bool (*)()> sgPending{nullptr};

} // namespace

void SetSaveBreakHooks(cSaveBreakHooks const& hooks)
{
    sgPending.store(hooks.pending, std::memory_order_release);
}

bool SaveBreakPending()
{
    bool (*pending)() = sgPending.load(std::memory_order_acquire);
    return pending && pending();
}

void WarnSaveStopped(bool hadFile)
{
    HWarn(GetLocalString(hadFile ? 3336 : 70600));
}

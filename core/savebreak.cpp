/*
 * Decides whether a save or load under way must stop, and who hears of it. The hooks and the count
 * of load stops are shared by all threads; the scope depth, relay and gather belong to one thread,
 * so a stop set up on one does not reach saves on another. Savers poll SaveBreakNow, and a stop is
 * then told through WarnSaveStopped, either to the thread's gather or to the user.
 */
#include "core/savebreak.h"

#include "core/localstring.h"
#include "core/warn.h"

#include <sys/stat.h>

#include <atomic>

namespace {

std::atomic<bool (*)()> sgPending{nullptr};
std::atomic<bool (*)()> sgUserStop{nullptr};
// True answers of LoadBreakPending so far (cLoadBreakMark).
std::atomic<unsigned> sgLoadStops{0};

// A depth, not a flag, so that an inner scope's end leaves the outer one in force.
thread_local int tlUserStopScopes = 0;
thread_local cSaveStopGather* tlGather = nullptr;
thread_local std::atomic<bool> const* tlRelay = nullptr;

} // namespace

void SetSaveBreakHooks(cSaveBreakHooks const& hooks)
{
    sgPending.store(hooks.pending, std::memory_order_release);
    sgUserStop.store(hooks.userStop, std::memory_order_release);
}

cSaveBreakHooks SaveBreakHooks()
{
    cSaveBreakHooks hooks;
    hooks.pending = sgPending.load(std::memory_order_acquire);
    hooks.userStop = sgUserStop.load(std::memory_order_acquire);
    return hooks;
}

cUserStopScope::cUserStopScope()
{
    ++tlUserStopScopes;
}

cUserStopScope::~cUserStopScope()
{
    --tlUserStopScopes;
}

// Only the address is kept, so the flag must outlive the relay. An inner relay hides the outer
// one's flag until it ends.
cUserStopRelay::cUserStopRelay(std::atomic<bool> const& stopped) : mOuter(tlRelay)
{
    tlRelay = &stopped;
}

cUserStopRelay::~cUserStopRelay()
{
    tlRelay = mOuter;
}

bool UserStopApplies()
{
    return tlUserStopScopes > 0 || tlRelay;
}

eSaveBreak SaveBreakNow(bool userStoppable)
{
    // Loaded once, so the pointer tested is the one called even if the hooks are replaced
    // meanwhile.
    bool (*pending)() = sgPending.load(std::memory_order_acquire);
    if (pending && pending())
        return eSaveBreak::kQuit;
    // The relay is asked before the scope test, since a worker thread may have a relay and no
    // scope.
    if (userStoppable && tlRelay && tlRelay->load(std::memory_order_relaxed))
        return eSaveBreak::kUser;
    if (!userStoppable || tlUserStopScopes <= 0)
        return eSaveBreak::kNone;
    bool (*userStop)() = sgUserStop.load(std::memory_order_acquire);
    return userStop && userStop() ? eSaveBreak::kUser : eSaveBreak::kNone;
}

bool LoadBreakPending()
{
    bool (*pending)() = sgPending.load(std::memory_order_acquire);
    if (!pending || !pending())
        return false;
    // Counted before the answer is returned, so a load that stops on it finds its mark no longer
    // whole.
    sgLoadStops.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

cLoadBreakMark::cLoadBreakMark() : mAt(sgLoadStops.load(std::memory_order_acquire)) {}

bool cLoadBreakMark::Whole() const
{
    return sgLoadStops.load(std::memory_order_acquire) == mAt;
}

bool SaveBreakPending()
{
    return SaveBreakNow(UserStopApplies()) != eSaveBreak::kNone;
}

void WarnSaveStopped(eSaveBreak why, bool hadFile)
{
    if (cSaveStopGather* gather = tlGather) {
        // Later stops leave the first reason and its hadFile untouched.
        if (gather->mWhy == eSaveBreak::kNone) {
            gather->mWhy = why;
            gather->mHadFile = hadFile;
        }
        return;
    }
    HWarn(SaveStoppedText(why, hadFile));
}

bool SaveStoppedBeforeItsFile(char const* path)
{
    eSaveBreak const why = SaveBreakNow(UserStopApplies());
    if (why == eSaveBreak::kNone)
        return false;
    struct stat st;
    // A null path counts as no file there.
    WarnSaveStopped(why, path && ::stat(path, &st) == 0);
    return true;
}

char const* SaveStoppedText(eSaveBreak why, bool hadFile)
{
    if (why == eSaveBreak::kQuit)
        return GetLocalString(hadFile ? 3336 : 70600);
    return GetLocalString(hadFile ? 70650 : 70651);
}

cSaveStopGather::cSaveStopGather() : mOuter(tlGather)
{
    tlGather = this;
}

cSaveStopGather::~cSaveStopGather()
{
    tlGather = mOuter;
}

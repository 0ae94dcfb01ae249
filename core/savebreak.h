// The break of image and movie saves: a save under way stops, within about a
// second, when the program is quitting (a pending quit) or when the user stops
// the work it belongs to (the work gauge's Stop button, its stop keys), and the
// file that was there stays. The shell installs the polls (SetSaveBreakHooks);
// without them no save stops.
#pragma once

#include <atomic>

// What stops a save.
enum class eSaveBreak { kNone, kQuit, kUser };

struct cSaveBreakHooks {
    // Whether saves under way are to stop because the program is quitting; asked
    // from any thread, often (once a row), so it must be cheap and must not wait.
    bool (*pending)() = nullptr;
    // Whether the user stopped the work under way; asked only on a thread inside
    // a cUserStopScope (the interface's, while a work gauge is open there).
    bool (*userStop)() = nullptr;
};

void SetSaveBreakHooks(cSaveBreakHooks const& hooks);
// The hooks installed now.
[[nodiscard]] cSaveBreakHooks SaveBreakHooks();

// While one lives on a thread, the saves begun there stop also when the user
// stops the work (a work gauge holds one while it is open). A save begun
// outside one (a recording that runs for a while) stops only at a quit.
class cUserStopScope {
public:
    cUserStopScope();
    ~cUserStopScope();
    cUserStopScope(cUserStopScope const&) = delete;
    cUserStopScope& operator=(cUserStopScope const&) = delete;
};

// While one lives on a thread, the saves begun there stop also when the flag is
// raised: the user's stop of work another thread watches (frames of a run under
// a work gauge, worked on threads of their own).
class cUserStopRelay {
public:
    explicit cUserStopRelay(std::atomic<bool> const& stopped);
    ~cUserStopRelay();
    cUserStopRelay(cUserStopRelay const&) = delete;
    cUserStopRelay& operator=(cUserStopRelay const&) = delete;

private:
    std::atomic<bool> const* mOuter;
};

// Whether a save begun now on this thread stops when the user stops the work.
bool UserStopApplies();

// What stops a save now: a pending quit; else, for a save that the user's stop
// applies to (userStoppable, taken from UserStopApplies when it began) polled
// on a thread inside a cUserStopScope, the user's stop.
[[nodiscard]] eSaveBreak SaveBreakNow(bool userStoppable);
// Whether the work of a save begun now on this thread is to stop.
[[nodiscard]] bool SaveBreakPending();
// Whether a load under way is to stop: the program is quitting (the same poll).
[[nodiscard]] bool LoadBreakPending();

// Notes, from any thread, whether the load break stopped anything since it was
// made: a read that answered a failure meanwhile may have been cut short by it
// and is not to be kept, while one that fails with no stop fails for good.
// Asking the break again after the read would miss a quit withdrawn meanwhile.
class cLoadBreakMark {
public:
    cLoadBreakMark();
    // No true answer of LoadBreakPending, on any thread, since the mark was made.
    bool Whole() const;

private:
    unsigned const mAt;
};

// Says that a save stopped by the break (why) wrote nothing: the file that was
// there (hadFile) is kept, or none was written. Under a cSaveStopGather of this
// thread the gather is told instead.
void WarnSaveStopped(eSaveBreak why, bool hadFile);
// The text of that message.
[[nodiscard]] char const* SaveStoppedText(eSaveBreak why, bool hadFile);
// For a pass of a save that runs before its file is made (a palette, a
// dither) and failed: when the break stopped it, says so as a stopped save
// of path would (what stands there is kept). Whether the break stopped it.
[[nodiscard]] bool SaveStoppedBeforeItsFile(char const* path);

// While one lives on a thread, the saves that stop there on the break tell it
// instead of the user, so that a run of saves says in one message what it
// wrote and what was kept. The innermost one hears; the first stop counts.
class cSaveStopGather {
public:
    cSaveStopGather();
    ~cSaveStopGather();
    cSaveStopGather(cSaveStopGather const&) = delete;
    cSaveStopGather& operator=(cSaveStopGather const&) = delete;

    // kNone while no save stopped.
    eSaveBreak Why() const { return mWhy; }
    // Whether the file that the stopped save would have replaced was there.
    bool HadFile() const { return mHadFile; }

private:
    friend void WarnSaveStopped(eSaveBreak why, bool hadFile);
    cSaveStopGather* mOuter;
    eSaveBreak mWhy = eSaveBreak::kNone;
    bool mHadFile = false;
};

// The user break of image and movie saves: a save under way stops when the
// break is raised (a pending quit), within about a second, and the file that
// was there stays. The shell installs the poll (SetSaveBreakHooks); without it
// no save stops.
#pragma once

struct cSaveBreakHooks {
    // Whether saves under way are to stop; asked from any thread, often (once
    // a row), so it must be cheap and must not wait.
    bool (*pending)() = nullptr;
};

void SetSaveBreakHooks(cSaveBreakHooks const& hooks);

// Whether saves under way are to stop now.
bool SaveBreakPending();

// Says that a save stopped by the break wrote nothing: the file that was
// there (hadFile) is kept, or none was written.
void WarnSaveStopped(bool hadFile);

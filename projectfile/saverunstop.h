// What a run of saves under a work gauge says when the break stops it (the
// gauge's Stop, its stop keys, a pending quit), in one message: for one file,
// that it was not written and whether the file that was there is kept; for
// numbered files, how many were written (they stay) and, when one was under
// way, that it was not. Meanwhile the stopped writers' own messages are
// gathered here. Made before the run's gauge, it speaks after the gauge is gone.
#pragma once

#include "core/savebreak.h"

#include <string>

class cAIGauge;
struct MovieSequence;
struct RGBABlock;

class cSaveRunStop {
public:
    // A run of one file, at path.
    explicit cSaveRunStop(std::string path);
    // A run of count numbered files.
    explicit cSaveRunStop(int count);
    // Says how the run stopped, when it did.
    ~cSaveRunStop();
    cSaveRunStop(cSaveRunStop const&) = delete;
    cSaveRunStop& operator=(cSaveRunStop const&) = delete;

    // Moves the run's gauge; false, the run stopped, when the user stopped it.
    bool Trace(cAIGauge& gauge, int position);
    // The run's gauge answered a stop.
    void Stop() { mStopped = true; }
    // Frame n of the sequence into block; false when it cannot be read. A read
    // that fails while the break is raised was cut short by it: the run stopped.
    [[nodiscard]] bool ReadFrame(MovieSequence* sequence, int n, RGBABlock* block);
    // One more numbered file was written whole.
    void Written() { ++mWritten; }
    // Whether the run stopped: its gauge, or one of its saves on the break.
    bool Stopped() const { return mStopped || mGather.Why() != eSaveBreak::kNone; }

private:
    cSaveStopGather mGather;
    std::string mPath;
    int mCount = 0;
    bool mNumbered = false;
    int mWritten = 0;
    bool mStopped = false;
};

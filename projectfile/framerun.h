// The frame loop of the sequence saves and exports: the frames of a sequence
// are read (one after the other in their order where the source reads forward),
// prepared (and, for numbered files, written) at once on threads of their own
// (core/orderedrun.h), and taken in order by the thread
// of the run's gauge, which puts each frame's files in place, hands the frame
// to a movie's writer and traces the gauge. What a frame's work says is said
// when the frame is taken (core/warn.h); the files it writes wait for their
// rename until then (core/deferredsaves.h), so that they reach their names in
// order and a stopped run leaves only the frames it took. Its saves stop on the
// user's stop of the gauge as the taking thread's do.
//
// The frames under way are held to what the memory budget holds: each has a
// block of the sequence's size from the budgeted allocator, beside the blocks
// its preparation takes; one frame at least, one more than the processors at
// most. With one frame under way (also for frames too small to be worth a
// thread) the frames are read and prepared on the taking thread, which is the
// run of one processor. What is written is the same whichever it is.
#pragma once

#include "core/deferredsaves.h"
#include "core/orderedrun.h"
#include "core/savebreak.h"
#include "core/warn.h"
#include "project/moviesequence.h"
#include "raster/rgbablockptr.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cAIGauge;
class cSaveRunStop;

class cFrameRun {
public:
    // A frame's preparation once read (index: from the run's first frame), in
    // place, on the run's threads; false when it fails, having said why (which
    // is said when the frame is taken).
    using tPrepare = std::function<bool(int index, RGBABlock* frame)>;

    // Frames first ... first + count - 1 of the sequence. scratch: the blocks of
    // the sequence's size that a preparation takes beside the frame (a writer's
    // copies). Without a preparation the frames are read only.
    cFrameRun(MovieSequence* sequence, int first, int count, cSaveRunStop& report, cAIGauge& gauge,
              tPrepare prepare = {}, int scratch = 0);
    // Stops the frames under way and removes the files not put in place.
    ~cFrameRun();
    cFrameRun(cFrameRun const&) = delete;
    cFrameRun& operator=(cFrameRun const&) = delete;

    // Whether the run has a frame's block (it cannot begin without one).
    bool Valid() const { return !mSlots.empty(); }
    // Frames under way at most.
    int Window() const { return int(mSlots.size()); }

    // Frame i of the run (from 0, in order) once read and prepared: its block;
    // null when it was not read, its preparation failed or the run stopped,
    // after saying why as the serial loop would. Meanwhile the gauge is traced at
    // `position`, so that the user's stop stops the run.
    RGBABlock* Take(int i, int position);
    // Puts in place the files frame i's preparation wrote; false when that
    // failed (said). The folders are flushed to disk at the run's end.
    [[nodiscard]] bool Put(int i);
    // Done with frame i: its block takes the frame a window on.
    void Release(int i);

private:
    struct cSlot {
        RGBABlockPtr block;
        cFrameRead read;
        bool prepared = false;
        eSaveBreak stopped = eSaveBreak::kNone;
        bool hadFile = false;
        cHeldWarnings held;
        cDeferredSaves saves;
    };

    // The frame's read: in the first part of its work (in order, one at a time),
    // or in the second for a sequence that reads at once.
    void ReadFrame(int item, cSlot& s);
    static void Read(void* data, int item, int slot);
    static void Prepare(void* data, int item, int slot);
    static bool Poll(void* data);

    MovieSequence* mSequence;
    int mFirst;
    cSaveRunStop& mReport;
    cAIGauge& mGauge;
    tPrepare mPrepare;
    int mPosition = 0;
    bool const mUserStops;
    std::atomic<bool> mUserStopped{false};
    std::vector<std::string> mFolders;
    std::vector<std::unique_ptr<cSlot>> mSlots;
    std::unique_ptr<cOrderedRun> mRun;
};

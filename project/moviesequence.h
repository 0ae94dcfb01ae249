// An open frame source: a movie, a numbered image sequence or a still image.
// Opening one is the movie readers' (nProjectHooks::OpenMovieFileSequence).
#pragma once

#include "core/loadrefusal.h"

#include <utility>

struct RGBABlock;
class cAISoundSequence;
struct MovieSequence;

// What a frame read gives: whether the frame is in the block and, when not, why
// (no refusal from a source with nothing to say of a file: the program's own,
// or one that said why itself).
struct [[nodiscard]] cFrameRead {
    bool read = false;
    cLoadRefusal refusal;

    static cFrameRead Read() { return {true, {}}; }
    static cFrameRead Refused(cLoadRefusal refusal) { return {false, std::move(refusal)}; }
    static cFrameRead Failed() { return {}; }
    // Read, or failed with nothing to say.
    static cFrameRead Of(bool read) { return read ? Read() : Failed(); }
};

struct MovieSequence {
    // 1001 DEEP movie, 1002 FLI/FLC, 1003 GIF, 1009 other movies; below 1000 the
    // file kind of a numbered still sequence; 0 a source of the program's own.
    int mKind = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mFrameCount = 0;
    // Frames a second; 0 when the source does not say, or says a rate outside
    // the one range (then mRateRefused).
    double mFrameRate = 0;
    bool mRateRefused = false;
    double mPixelAspect = 1.0;
    int mFieldOrder = 0;
    // Frame number shown for index 0.
    int mFirstNumber = 0;
    // Index to show first (the named member of a numbered sequence, a project's current image).
    int mCurrentIndex = 0;
    int mAlphaMode = 0;
    // Whether frames may be read on several threads at once (the read holds
    // nothing of the record's between reads).
    bool mReadsAtOnce = false;
    // Sound that goes with the frames (not owned) and the seconds into it where index 0 starts.
    cAISoundSequence* mSound = nullptr;
    double mSoundOffset = 0;
    void* mUser = nullptr;
    // Reads frame n into a block of the sequence's size, saying nothing.
    cFrameRead (*mRead)(MovieSequence* sequence, int n, RGBABlock* block) = nullptr;
    // Releases the sequence.
    void (*mClose)(MovieSequence* sequence) = nullptr;
};

// Frame n of the sequence into block (failed without a reader).
cFrameRead ReadFrameOf(MovieSequence* sequence, int n, RGBABlock* block);
// The same, saying the refusal once (nothing when a quit stopped the read);
// whether the frame was read.
[[nodiscard]] bool ReadMovieFrame(MovieSequence* sequence, int n, RGBABlock* block);

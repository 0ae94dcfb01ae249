// An open frame source: a movie, a numbered image sequence or a still image.
// Opening one is the movie readers' (nProjectHooks::OpenMovieFileSequence).
#pragma once

struct RGBABlock;
class cAISoundSequence;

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
    // Sound that goes with the frames (not owned) and the seconds into it where index 0 starts.
    cAISoundSequence* mSound = nullptr;
    double mSoundOffset = 0;
    void* mUser = nullptr;
    // Reads frame n into a block of the sequence's size; non-zero on success.
    int (*mReadFrame)(MovieSequence* sequence, int n, RGBABlock* block) = nullptr;
    // Releases the sequence.
    void (*mClose)(MovieSequence* sequence) = nullptr;
};

// Frame n of the sequence into block; false when it has no reader or the read failed.
inline bool ReadMovieFrame(MovieSequence* sequence, int n, RGBABlock* block)
{
    return sequence->mReadFrame && sequence->mReadFrame(sequence, n, block) != 0;
}

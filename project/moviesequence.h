// An open frame source: a movie, a numbered image sequence or a still image.
// Opening one is the movie readers' (nProjectHooks::OpenMovieFileSequence).
#pragma once

struct RGBABlock;

struct MovieSequence {
    int mWidth = 0;
    int mHeight = 0;
    int mFrameCount = 0;
    // Frames a second; 0 when the source does not say.
    double mFrameRate = 0;
    int mFieldOrder = 0;
    int mAlphaMode = 0;
    void* mUser = nullptr;
    // Reads frame n into a block of the sequence's size; non-zero on success.
    int (*mReadFrame)(MovieSequence* sequence, int n, RGBABlock* block) = nullptr;
    // Releases the sequence.
    void (*mClose)(MovieSequence* sequence) = nullptr;
};

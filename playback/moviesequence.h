// An open frame source: a movie, a numbered image sequence or a still image.
#pragma once

struct RGBABlock;

struct MovieSequence {
    int mWidth = 0;
    int mHeight = 0;
    int mFrameCount = 0;
    int mFieldOrder = 0;
    int mAlphaMode = 0;
    void* mUser = nullptr;
    // Reads frame n into a block of the sequence's size; non-zero on success.
    int (*mReadFrame)(MovieSequence* sequence, int n, RGBABlock* block) = nullptr;
    // Releases the sequence.
    void (*mClose)(MovieSequence* sequence) = nullptr;
};

// Opens a file as a frame source under the current alpha load mode; null when it cannot.
//
// Until the movie readers exist no file opens.
MovieSequence* OpenMovieFileSequence(char const* path);

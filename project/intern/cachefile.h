// The cache file: the disk half of the image cache, one temporary block file
// (blocks of 2048 bytes) behind a handle that merges writes of neighbouring blocks
// into runs of up to 128 blocks and reads ahead 32 blocks at a time.
//
// No lock of its own: the image cache uses it under its lock.
#pragma once

struct HOSFile;

enum {
    kCacheBlockSize = 2048,
    kCacheWriteSlots = 146, // write buffer, in blocks
    kCacheReadAhead = 32,   // blocks read at a time
};

struct CacheFileHandle {
    // Operation table.
    int (*Close)(CacheFileHandle* handle);
    int (*Write)(CacheFileHandle* handle, int block, char const* data, int size);
    int (*Read)(CacheFileHandle* handle, int block, char* out, int size);
    int (*Seek)(CacheFileHandle* handle, int block);
    int (*Resize)(CacheFileHandle* handle, int block, int count);

    char* mName; // the name the file was created under
    HOSFile* mFile;

    // Write buffer: mCount consecutive blocks mFirst..mLast from slot mStartSlot.
    char* mWriteBuffer;
    int mCount;
    int mStartSlot;
    int mFirst;
    int mLast;

    // Read-ahead: mReadCount blocks from block mWindow (-1: nothing valid).
    char* mReadBuffer;
    int mWindow;
    int mReadCount;

    // Length of the file in blocks: what was flushed or resized so far.
    int mFileBlocks;

    // Statistics: flushes and the blocks they wrote; file reads and the pieces the
    // read buffer served without one.
    int mNumWrite;
    int mWriteHits;
    int mNumRead;
    int mReadHits;
};

// Creates the temporary file under name (it has no name on disk once open) and
// the handle. Null when any step fails. The second argument is not used.
CacheFileHandle* VLOpenCacheFile(char const* name, unsigned long flags = 0);

// size bytes as consecutive blocks from block (the last may be partial). 1, or 0
// when a flush of the write buffer fails (the buffer then keeps its blocks).
[[nodiscard]] int WriteCacheBlockData(CacheFileHandle* handle, int block, char const* data, int size);
// size bytes from consecutive blocks. 1, or 0 when a file read fails.
[[nodiscard]] int ReadCacheBlockData(CacheFileHandle* handle, int block, char* out, int size);
int SeekCacheFile(CacheFileHandle* handle, int block);
// Makes the file reach block + count blocks by writing count blocks at block (their
// contents do not matter). 1, or 0 when a write fails; count below 1 answers 1.
int ResizeCacheFile(CacheFileHandle* handle, int block, int count);
// Writes the buffered blocks, closes the file (its space is released) and frees the
// handle. 1; 0 for null.
int CloseCacheFile(CacheFileHandle* handle);

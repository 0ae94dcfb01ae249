// The image cache: immutable blobs of packed bytes (cache records), kept in a
// chain of 2048-byte blocks of one disk file with a write-back memory cache in
// front of it. Safe from any thread; callers that hold the packed-sequence lock
// take it before the cache's own.
//
// Set-up, sizing and the background flush: project/imagecachecontrol.h.
#pragma once

#include "core/vllist.h"

struct CachePage;

// One stored blob. Callers read its size and kind; the rest is the cache's.
struct CacheFile {
    VLListEntry mLink;  // in the used or the free list
    int mFirstBlock;    // first disk block of the chain; 0: none
    int mSize;          // bytes stored
    int mKind;          // given at creation, kept for the creator
    char* mMemory;      // the bytes, when no disk blocks could be had for them or in a page
    CachePage* mPage;   // the page holding the bytes (project/intern/imagecachepage.h), or null
    VLListEntry mPageLink; // in the page's records
};

// Stores a copy of size bytes as a new record; null when there is no cache file,
// size is negative, memory is short or a disk write failed.
CacheFile* NewCacheFileData(char const* data, int size, int kind);

// Copies the record's bytes into out; size must equal the record's size (a
// "panic" warning otherwise). 1, or 0 for a null or empty record, a size mismatch
// or a failed read. The last argument is not used.
int GetCacheFileData(CacheFile* record, char* out, int size, int unused = 0);
// Several records read under one hold of the lock, in place where they lie:
// project/imagecacheread.h.

// 1 when the record holds exactly these size bytes, else 0 (also for null).
int CmpCacheData(CacheFile* record, char const* data, int size);

// Frees the record's bytes and blocks and returns it to the free list; 1 (also for
// null). The record must not be used afterwards.
int RemoveCacheFile(CacheFile* record);

inline int CacheFileSize(CacheFile const* record)
{
    return record ? record->mSize : 0;
}

inline int CacheFileKind(CacheFile const* record)
{
    return record ? record->mKind : 0;
}

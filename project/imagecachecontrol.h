// Set-up, sizing and upkeep of the image cache (project/imagecache.h).
//
// The memory part is a number of 2048-byte slots, each counted as 2068 bytes, made
// 128 at a time while the budget allows; beyond it least recently used slots are
// written to the cache file and reused.
#pragma once

#include <cstdint>

enum { kCacheSlotCost = 2068, kCacheSlotsPerSlab = 128 };

// Start-up: creates the cache file in the temporary folder (FastSaveDir, then the
// default temporary folder) and has FreeCacheFile run at exit. 1, or 0 when no
// cache file can be made. Nothing more when already open. The shell hands the
// configured size ([Main] "CacheSize") down through SetCacheMemSize first.
int InitCaches();
int PreInitCaches();
// Closes the cache file and frees the disk table and every slot. Records still in
// use keep only the bytes held in memory; reading any other fails.
void FreeCacheFile();

// The configured size of the memory part in bytes; -1: automatic. Applied by the
// next ResizeCache.
int64_t GetCacheMemSize();
void SetCacheMemSize(int64_t bytes);
// A configured size from its text: the number it starts with, read as a whole
// number (core/textnumber.h); -1 when there is none.
int64_t ParseCacheSize(char const* text);
// The automatic size: 8 MiB up to 64 MiB of physical memory, 32 MiB up to 128 MiB,
// else half the physical memory.
int64_t DefaultCacheSize();
// Slots for a configured size (-1: automatic, from the physical memory).
int64_t CacheSlotTarget(int64_t cacheMemSize, int64_t physicalMemory);

// Bytes of images the cache can hold: its memory part, the free blocks of its file
// and the free space of the folder its file grows in.
std::uint64_t CacheCapacityBytes();

// Brings the memory part down to its target, writing changed slots first; the
// memory part grows again on demand while the target allows. Answers 1.
// The target is the configured or automatic size, and no more than the room the
// held share of memory (raster/blocklimits.h HeldMemoryShare) leaves beside the
// open projects and the other held blocks, but always CacheFloorBytes: one budget
// for the pages and the cache.
int ResizeCache();

// Bytes of the memory part made now (slots and pages), counted in the held total
// (raster/heldmemory.h).
std::uint64_t CacheHeldBytes();
// The memory part the cache keeps whatever the pages take: 16 MiB, or its target
// when smaller.
std::uint64_t CacheFloorBytes();
// Bytes the memory part may take now: the share less what else is held, at least
// CacheFloorBytes.
std::uint64_t CacheRoomBytes();
// A memory part beyond CacheRoomBytes brought down to it (ResizeCache); nothing
// when it fits.
void FitCacheToShare();

// One step of the background flush, for idle threads: writes one changed slot, or
// sorts the free blocks once all are written. 1 while there is more to do; 0 when
// there is nothing to do or the cache is in use (it never waits for the lock).
int PrepareCacheFile();
// While locked (counted) the background flush does nothing.
void LockCacheFlush();
void UnlockCacheFlush();

// Whether a failure to grow the cache file is on record (growth is not tried again
// for 10 seconds after one).
bool CacheFileError();

// "%svelmora%d.%d.tmp": the temporary folder, the process id and id. out holds at
// least 4096 bytes.
void FaitFileCacheName(int id, char* out);
// The same in the default temporary folder ($TMPDIR, else /tmp), "Velmora".
void FaitDefaultFileCacheName(int id, char* out);

// Counts for statistics and tests.
struct CacheStats {
    int64_t mSlots;        // slots made
    int64_t mPermit;       // slots that may still be made (negative: too many)
    int mUsedSlots;        // slots holding a block
    int mDirtySlots;       // of them, changed since written
    int mDiskBlocks;       // blocks of the disk table (the file's length)
    int mFreeBlocks;
    int mRecords;          // records in use
    int mMemoryRecords;    // of them, kept in memory for want of disk blocks
    int mPages;            // pages mapped (project/intern/imagecachepage.h), in use or pooled
    int mPooledPages;      // of them, held by no one
    int mGrowAttempts;     // tries to grow the file
    int mFileFlushes;      // writes of the cache file's write buffer
    int mFileReads;
};
CacheStats GetCacheStats();

// The process-wide block pool behind every cStrRep and every cMBString.
// Blocks of class k (1..31) are 8 << (k-1) bytes: an 8-byte header (class index,
// index of the block's area), then the payload. Blocks of up to 512 bytes are carved 32 at a time
// from one area; larger ones are allocated alone. The pool is created on the first
// take and dismantled when the last block in use comes back; one process-wide lock
// guards its creation, every take and give-back, and its dismantling. Areas stay
// with the pool for reuse until it goes or ReleaseFree gives the wholly free ones back.
#pragma once

#include "core/array.h"

#include <cstddef>

class cAllocPool {
public:
    enum { kClasses = 32, kAreaBlocks = 32, kLargestAreaClass = 7, kHeaderBytes = 8 };

    cAllocPool();
    ~cAllocPool();
    cAllocPool(const cAllocPool&) = delete;
    cAllocPool& operator=(const cAllocPool&) = delete;

    // Payload of a block of at least `bytes` bytes, header included; throws
    // std::bad_alloc when memory runs out.
    static void* Take(size_t bytes);
    // Gives a payload from Take back; dismantles the pool when none is left in use.
    static void Give(void* payload);
    // Gives every area none of whose blocks is in use back to the system, and the
    // room of the lists that held them; blocks in use stay where they are. Costs
    // about the blocks the pool holds.
    static void ReleaseFree();

    // Smallest class whose blocks hold `bytes` bytes (header included), 0 when none does.
    static int ClassFor(size_t bytes);
    static size_t BlockBytes(int k) { return size_t(8) << (k - 1); }

    // Introspection, for tests and diagnostics; call with the pool alive.
    int LiveCount() const { return mLive; }
    int AreaCount() const { return mChunks.Count(); }
    int FreeCount(int k) const { return mFree[k].Count(); }

private:
    void* TakeBlock(int k);
    void GiveBlock(void* block);
    void ReleaseFreeAreas();

    cVoidArrayPtr mFree[kClasses];
    cVoidArrayPtr mChunks;
    int mTotal[kClasses]; // blocks made per class
    int mLive;
};

// The pool, null while none exists. Read it only while holding blocks (tests).
extern cAllocPool* sgAllocPool;

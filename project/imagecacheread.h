// Records of the image cache read where they lie (project/imagecache.h). A record kept
// whole in memory, in a page or in slots whose bytes follow one another, is handed over in
// place: the page or slots are held, so that they are neither reused nor evicted nor given
// back, until the reads are released; their bytes do not change meanwhile. A record over
// slots apart is copied out, from slots held the same way, after the cache lock is given
// up; a record kept in memory for want of disk blocks is copied under the lock, as are
// blocks that no slot can be had for. A set of reads belongs to one thread; the cache must not be closed
// while it holds anything.
#pragma once

#include <cstddef>
#include <vector>

struct CacheFile;
struct CacheMem;
struct CachePage;

class cCacheReads {
public:
    cCacheReads() = default;
    ~cCacheReads() { Release(); }
    cCacheReads(cCacheReads const&) = delete;
    cCacheReads& operator=(cCacheReads const&) = delete;

    // count records under one hold of the cache lock: record i's sizes[i] bytes (its size)
    // at views[i], in place or copied into outs[i] (room for sizes[i] bytes); results[i] as
    // GetCacheFileData answers, views[i] null when 0. Holds add up over calls.
    void Read(CacheFile* const* records, char* const* outs, int const* sizes, char const** views, int* results,
              int count);
    // The holds taken after the mark given up (every hold without one): bytes handed over
    // in place by them may be reused from then on. A mark lets a read made inside another's
    // use (on the same thread) give up its own holds only.
    struct cMark {
        std::size_t slots, pages;
    };
    cMark Mark() const { return {mSlots.size(), mPages.size()}; }
    void Release(cMark from);
    void Release() { Release({0, 0}); }
    // Slots and pages held.
    int Holds() const { return int(mSlots.size() + mPages.size()); }

private:
    struct cCopy {
        char* to;
        char const* from;
        int size;
    };
    std::vector<CacheMem*> mSlots;
    std::vector<CachePage*> mPages;
    std::vector<cCopy> mCopies;
};

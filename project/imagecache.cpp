#include "project/imagecache.h"
#include "core/filltext.h"
#include "core/limits.h"
#include "project/imagecachecontrol.h"
#include "project/intern/imagecachepage.h"
#include "project/imagecacheread.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/memuse.h"
#include "core/processlock.h"
#include "core/textnumber.h"
#include "core/uniqueid.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/fastsavedir.h"
#include "platform/services.h"
#include "project/intern/cachefile.h"
#include "project/workgauge.h"
#include "raster/blocklimits.h"
#include "raster/heldmemory.h"

#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

// A page of records cut in place (project/intern/imagecachepage.h).
struct CachePage {
    VLListEntry mLink;     // in the pages in use (most recently used first) or the pool
    VLListHeader mRecords; // records cut from it
    char* mBytes;
    std::uint32_t mUsed;   // use stamp
    int mHolds;            // its records, its readers, and 1 while its filler holds it
    int mReaders;          // reads holding it (project/imagecacheread.h): not evicted meanwhile
    bool mFilling;
};

namespace {

int const kBlock = kCacheBlockSize;
int const kChunkBits = 14;
int const kChunkEntries = 1 << kChunkBits; // blocks per table chunk and per file growth
int const kRecordsPerSlab = 4096;
int const kMaxEviction = 4096;
int const kEntryCost = 12; // bytes per block counted for the disk table

// A held slot whose block goes is in no list until its last hold does.
enum eSlotList { kNoList = 0, kUsedList = 1, kFreeList = 2 };

} // namespace

// A block-sized memory slot.
struct CacheMem {
    VLListEntry mLink;
    int mList;
    int mClean; // 1: the disk block holds the same bytes
    int mBlock; // the disk block whose bytes it holds; 0: none
    std::uint32_t mUsed; // use stamp
    int mHolds;          // reads holding it (project/imagecacheread.h): neither evicted nor reused meanwhile
    char* mData;         // its kBlock bytes, in its slab
};

namespace {

struct SlabArena;

// The bytes of a slab's slots follow one another, so that a record whose blocks lie in
// slots side by side (as a record stored into free slots in order does) is read in place.
struct CacheMemSlab {
    CacheMemSlab* mNext; // next older slab
    SlabArena* mArena;   // the address space it lies in
    CacheMem mSlots[kCacheSlotsPerSlab];
    alignas(64) char mBytes[kCacheSlotsPerSlab][kBlock];
};

struct RecordSlab {
    CacheFile mRecords[kRecordsPerSlab];
};

// One block of the cache file.
struct DiskEntry {
    CacheFile* mOwner; // null: free
    CacheMem* mSlot;
    int mNext;         // next block of the owner's chain or of the free chain; 0 ends
};

// Marks entry 0 as taken, so that block 0 means "none".
CacheFile sgReserved;

VLListHeader sgCacheFileAlloc = {nullptr, nullptr};
VLListHeader sgCacheFileFree = {nullptr, nullptr};
cVoidArrayPtr* sgCacheFileArray = nullptr;

DiskEntry** sgTableDisk = nullptr;
int sgTableDiskUnit = 0;
int sgTableDiskSize = 0;
int CacheDiskFree = 0;
int FirstFreePos = 0;
int LastFreePos = 0;

VLListHeader CacheMemAlloc = {nullptr, nullptr}; // most recently used first
VLListHeader CacheMemFree = {nullptr, nullptr};
CacheMemSlab* CacheMemAllocList = nullptr; // newest first
int64_t AllocCacheSize = 0;
int64_t AllocCachePermit = 0;

int64_t CacheMemSize = -1;

// The memory part in the held total: slabs, no image blocks.
cHeldMemory sgCacheHeld(eHeldKind::kOther);

VLListHeader sgPages = {nullptr, nullptr};    // in use, most recently used first
VLListHeader sgPagePool = {nullptr, nullptr}; // held by no one, kept for the next filler
int64_t sgPageCount = 0;                      // mapped, counted against the permit
std::uint32_t sgUseClock = 0;                 // stamps of slots and pages
CacheFileHandle* sgDiskFile = nullptr;
std::string sgCacheFileName;

int sgFlushPhase = 0;
CacheMem* sgLastFlushCache = nullptr;
std::atomic<int> sgLockFlush{0};
double sgLastError = 0;
int sgGrowAttempts = 0;
bool sgExitRegistered = false;

// Slots the memory part may take within the room the held share leaves it.
std::int64_t RoomSlots()
{
    return std::int64_t(std::min<std::uint64_t>(CacheRoomBytes() / kCacheSlotCost, INT64_MAX));
}

// The memory part's bytes after adding slots to it.
std::uint64_t MemoryPartBytes(std::int64_t moreSlots)
{
    return std::uint64_t(std::max<std::int64_t>(AllocCacheSize + sgPageCount * kCachePageCost + moreSlots, 0)) *
           kCacheSlotCost;
}

// Whether the memory part may grow by that many slots: within its room.
bool RoomFor(std::int64_t slots)
{
    return MemoryPartBytes(slots) <= CacheRoomBytes();
}

// The held total told the memory part's size after a change.
void CountHeld()
{
    sgCacheHeld.Set(MemoryPartBytes(0));
}

nOS::cProcessLock& CacheLock()
{
    static nOS::cProcessLock lock;
    return lock;
}

// Threads holding or waiting for the cache lock; the background flush gives way
// while it is not 0.
std::atomic<int> sgLockUsers{0};

class cCacheGuard {
public:
    cCacheGuard()
    {
        sgLockUsers.fetch_add(1);
        CacheLock().Lock();
    }
    ~cCacheGuard()
    {
        CacheLock().Unlock();
        sgLockUsers.fetch_sub(1);
    }
    cCacheGuard(cCacheGuard const&) = delete;
    cCacheGuard& operator=(cCacheGuard const&) = delete;
};

DiskEntry& Entry(int block)
{
    return sgTableDisk[block >> kChunkBits][block & (kChunkEntries - 1)];
}

CacheMem* SlotOf(VLListEntry* link)
{
    return reinterpret_cast<CacheMem*>(link);
}

CacheFile* RecordOf(VLListEntry* link)
{
    return reinterpret_cast<CacheFile*>(link);
}

// --- slots

// Stamps a slot or page as just used and puts it first in its list.
template <class T>
void MoveToFront(VLListHeader* list, T* item)
{
    item->mUsed = ++sgUseClock;
    if (list->mFirst == &item->mLink)
        return;
    VLListRemoveEntry(list, &item->mLink);
    VLListInsertDebut(list, &item->mLink);
}

// A slot used within the last quarter of the slots' worth of uses lies among the first
// quarter of the list (every use since moved one slot first at most) and stays there: far
// from the end that evictions take from. Reads of many slots then seldom relink the list.
void ToFront(CacheMem* slot)
{
    if (slot->mList == kUsedList && std::uint32_t(sgUseClock - slot->mUsed) < std::uint64_t(AllocCacheSize) / 4)
        return;
    MoveToFront(&CacheMemAlloc, slot);
}

// Detaches a used slot from its block and puts it in the free list, or in none while it
// is held.
void ReleaseSlot(CacheMem* slot)
{
    if (slot->mBlock)
        Entry(slot->mBlock).mSlot = nullptr;
    slot->mBlock = 0;
    slot->mClean = 1;
    if (slot->mList == kUsedList)
        VLListRemoveEntry(&CacheMemAlloc, &slot->mLink);
    if (slot->mHolds > 0) {
        slot->mList = kNoList;
        return;
    }
    if (slot->mList != kFreeList)
        VLListInsertDebut(&CacheMemFree, &slot->mLink);
    slot->mList = kFreeList;
}

// Takes a free slot, most recently used, holding block.
CacheMem* TakeSlot(int block)
{
    CacheMem* slot = SlotOf(VLListRemoveEntry(&CacheMemFree, CacheMemFree.mFirst));
    VLListInsertDebut(&CacheMemAlloc, &slot->mLink);
    slot->mList = kUsedList;
    slot->mUsed = ++sgUseClock;
    slot->mBlock = block;
    Entry(block).mSlot = slot;
    return slot;
}

int WriteSlot(CacheMem* slot)
{
    return sgDiskFile->Write(sgDiskFile, slot->mBlock, slot->mData, kBlock);
}

// Slabs are cut from arenas of address space aligned to and sized in 2 MiB, which the
// kernel can back with large pages: a filling cache takes a page fault per 2 MiB rather
// than per 4 KiB. An arena is given back when its last slab is freed; a freed slab's
// pages go back at once. Slab bytes start at zero.
constexpr std::size_t kLargePage = std::size_t(2) << 20;
constexpr int kSlabsPerArena = 63;

struct SlabArena {
    char* mBase;
    std::size_t mBytes;
    int mUsed; // slabs cut so far
    int mLive; // slabs not freed
};

SlabArena* sgArena = nullptr; // the one slabs are cut from

// bytes (a multiple of 2 MiB) of address space on a 2 MiB boundary, for large pages; null
// when it cannot be had.
char* MapLarge(std::size_t bytes)
{
    void* p = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    char* const raw = static_cast<char*>(p);
    char* const base = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(raw) + kLargePage - 1) & ~(kLargePage - 1));
    if (base > raw)
        munmap(raw, std::size_t(base - raw));
    if (base + bytes < raw + bytes + kLargePage)
        munmap(base + bytes, std::size_t(raw + bytes + kLargePage - (base + bytes)));
    madvise(base, bytes, MADV_HUGEPAGE);
    return base;
}

SlabArena* NewArena()
{
    const std::size_t bytes = (kSlabsPerArena * sizeof(CacheMemSlab) + kLargePage - 1) / kLargePage * kLargePage;
    char* const base = MapLarge(bytes);
    if (!base)
        return nullptr;
    auto* arena = new (std::nothrow) SlabArena{base, bytes, 0, 0};
    if (!arena)
        munmap(base, bytes);
    return arena;
}

CacheMemSlab* AllocSlab()
{
    if (!sgArena || sgArena->mUsed == kSlabsPerArena) {
        SlabArena* arena = NewArena();
        if (!arena)
            return nullptr;
        sgArena = arena; // a full one goes when its last slab does
    }
    auto* slab = reinterpret_cast<CacheMemSlab*>(sgArena->mBase + sgArena->mUsed * sizeof(CacheMemSlab));
    ++sgArena->mUsed;
    ++sgArena->mLive;
    slab->mArena = sgArena;
    return slab;
}

void FreeSlab(CacheMemSlab* slab)
{
    SlabArena* const arena = slab->mArena;
    if (--arena->mLive > 0) {
        // Whole pages within the slab only: its neighbours keep theirs.
        const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(slab) + 4095) & ~std::uintptr_t(4095);
        const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(slab) + sizeof(CacheMemSlab)) & ~std::uintptr_t(4095);
        if (to > from)
            madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        return;
    }
    if (arena == sgArena)
        sgArena = nullptr;
    munmap(arena->mBase, arena->mBytes);
    delete arena;
}

bool GiveBackPooledPage();
CachePage* OldestPage();
bool EvictPage(CachePage* page);

// Makes sure the free list holds a slot: a new slab while the budget allows (pooled
// pages, then the least recently used page when no slot was used after it, give way
// to one), else least recently used slots are written when changed and freed. False
// when no slot is free afterwards.
bool CreateFreeCacheMem()
{
    if (CacheMemFree.mFirst)
        return true;
    while (AllocCachePermit <= kCacheSlotsPerSlab - 1 && GiveBackPooledPage()) {
    }
    if (AllocCachePermit <= kCacheSlotsPerSlab - 1) {
        CachePage* page = OldestPage();
        if (page && (!CacheMemAlloc.mLast || std::int32_t(page->mUsed - SlotOf(CacheMemAlloc.mLast)->mUsed) < 0) &&
            EvictPage(page))
            GiveBackPooledPage();
    }
    if (AllocCachePermit > kCacheSlotsPerSlab - 1 && RoomFor(kCacheSlotsPerSlab)) {
        CacheMemSlab* slab = AllocSlab();
        if (slab) {
            slab->mNext = CacheMemAllocList;
            CacheMemAllocList = slab;
            AllocCacheSize += kCacheSlotsPerSlab;
            AllocCachePermit -= kCacheSlotsPerSlab;
            CountHeld();
            for (int i = kCacheSlotsPerSlab - 1; i >= 0; --i) {
                CacheMem* slot = &slab->mSlots[i];
                slot->mData = slab->mBytes[i];
                slot->mList = kFreeList;
                slot->mClean = 1;
                VLListInsertDebut(&CacheMemFree, &slot->mLink);
            }
            return true;
        }
    }
    // Held slots are passed over.
    CacheMem* slot = SlotOf(CacheMemAlloc.mLast);
    for (int n = 0; n < kMaxEviction && slot;) {
        CacheMem* const before = SlotOf(slot->mLink.mPrevious);
        if (slot->mHolds == 0) {
            if (!slot->mClean) {
                if (!WriteSlot(slot))
                    break;
                slot->mClean = 1;
            }
            ReleaseSlot(slot);
            ++n;
        }
        slot = before;
    }
    return CacheMemFree.mFirst != nullptr;
}

// --- disk table

void RebuildFreeChain()
{
    if (CacheDiskFree == 0 || sgTableDiskSize < 2)
        return;
    int last = 0;
    FirstFreePos = 0;
    for (int b = 1; b < sgTableDiskSize; ++b) {
        DiskEntry& e = Entry(b);
        if (e.mOwner)
            continue;
        e.mNext = 0;
        if (last)
            Entry(last).mNext = b;
        else
            FirstFreePos = b;
        last = b;
    }
    LastFreePos = last;
}

bool GrandiTableDisk()
{
    double now = fCurrentTime();
    if (sgLastError != 0 && now - sgLastError < 10.0)
        return false;
    ++sgGrowAttempts;
    if (!sgDiskFile->Resize(sgDiskFile, sgTableDiskSize, kChunkEntries)) {
        sgLastError = now != 0 ? now : 1e-9;
        return false;
    }
    sgLastError = 0;
    auto* chunks =
        static_cast<DiskEntry**>(std::realloc(sgTableDisk, sizeof(DiskEntry*) * (sgTableDiskUnit + 1)));
    if (!chunks) {
        HWarnEx("Panic: no memory for disk map (realloc %d to %d Bytes)", sgTableDiskSize * kEntryCost,
                sgTableDiskSize * kEntryCost + kChunkEntries * kEntryCost);
        return false;
    }
    sgTableDisk = chunks;
    auto* chunk = static_cast<DiskEntry*>(std::calloc(kChunkEntries, sizeof(DiskEntry)));
    if (!chunk) {
        HWarn("Panic: no memory for disk map");
        return false;
    }
    sgTableDisk[sgTableDiskUnit] = chunk;
    int base = sgTableDiskSize;
    int first = base;
    if (base == 0) {
        chunk[0].mOwner = &sgReserved;
        first = 1;
    }
    for (int b = first; b < base + kChunkEntries - 1; ++b)
        chunk[b - base].mNext = b + 1;
    if (LastFreePos)
        sgTableDisk[LastFreePos >> kChunkBits][LastFreePos & (kChunkEntries - 1)].mNext = first;
    else
        FirstFreePos = first;
    LastFreePos = base + kChunkEntries - 1;
    CacheDiskFree += base + kChunkEntries - first;
    sgTableDiskSize += kChunkEntries;
    ++sgTableDiskUnit;
    AddUseMem(int64_t(kChunkEntries) * kEntryCost);
    return true;
}

// The head of the free chain, now owned by record; 0 when the file cannot grow.
int TakeBlock(CacheFile* record)
{
    if (CacheDiskFree == 0 && !GrandiTableDisk())
        return 0;
    int b = FirstFreePos;
    DiskEntry& e = Entry(b);
    FirstFreePos = e.mNext;
    if (FirstFreePos == 0)
        LastFreePos = 0;
    e.mOwner = record;
    e.mNext = 0;
    --CacheDiskFree;
    return b;
}

void FreeCacheDisk(int block)
{
    DiskEntry& e = Entry(block);
    if (!e.mOwner)
        return;
    e.mOwner = nullptr;
    e.mNext = 0;
    if (e.mSlot)
        ReleaseSlot(e.mSlot);
    if (LastFreePos)
        Entry(LastFreePos).mNext = block;
    else
        FirstFreePos = block;
    LastFreePos = block;
    ++CacheDiskFree;
}

void FreeChain(CacheFile* record)
{
    for (int b = record->mFirstBlock; b;) {
        int next = Entry(b).mNext;
        FreeCacheDisk(b);
        b = next;
    }
    record->mFirstBlock = 0;
}

// --- records

bool AllocRecordSlab()
{
    if (!sgCacheFileArray)
        sgCacheFileArray = new cVoidArrayPtr;
    auto* slab = static_cast<RecordSlab*>(std::calloc(1, sizeof(RecordSlab)));
    if (!slab)
        return false;
    sgCacheFileArray->Append(slab);
    AddUseMem(int64_t(sizeof(RecordSlab)));
    for (int i = kRecordsPerSlab - 1; i >= 0; --i)
        VLListInsertDebut(&sgCacheFileFree, &slab->mRecords[i].mLink);
    return true;
}

// --- pages

CacheFile* PageRecordOf(VLListEntry* link)
{
    return reinterpret_cast<CacheFile*>(reinterpret_cast<char*>(link) - offsetof(CacheFile, mPageLink));
}

void TouchPage(CachePage* page)
{
    MoveToFront(&sgPages, page);
}

void UnmapPage(CachePage* page)
{
    munmap(page->mBytes, kCachePageSize);
    delete page;
    --sgPageCount;
    AllocCachePermit += kCachePageCost;
    CountHeld();
}

// A pooled page unmapped, its cost back in the permit; false when none is pooled.
bool GiveBackPooledPage()
{
    if (!sgPagePool.mFirst)
        return false;
    UnmapPage(reinterpret_cast<CachePage*>(VLListRemoveEntry(&sgPagePool, sgPagePool.mFirst)));
    return true;
}

// One hold less: a page no one holds goes to the pool (unmapped once the cache is closed).
void ReleasePage(CachePage* page)
{
    if (--page->mHolds > 0)
        return;
    VLListRemoveEntry(&sgPages, &page->mLink);
    if (sgDiskFile)
        VLListInsertDebut(&sgPagePool, &page->mLink);
    else
        UnmapPage(page);
}

// The least recently used page that no filler or reader holds, or null.
CachePage* OldestPage()
{
    for (VLListEntry* e = sgPages.mLast; e; e = e->mPrevious)
        if (!reinterpret_cast<CachePage*>(e)->mFilling && reinterpret_cast<CachePage*>(e)->mReaders == 0)
            return reinterpret_cast<CachePage*>(e);
    return nullptr;
}

// Moves the record's bytes from its page into blocks of the cache file, written at once.
bool SpillRecord(CacheFile* record)
{
    char const* const data = record->mMemory;
    const int size = record->mSize;
    int last = 0;
    for (int done = 0; done < size; done += kBlock) {
        const int b = TakeBlock(record);
        if (!b || !sgDiskFile->Write(sgDiskFile, b, data + done, std::min(kBlock, size - done))) {
            if (b)
                FreeCacheDisk(b);
            FreeChain(record);
            return false;
        }
        if (last)
            Entry(last).mNext = b;
        else
            record->mFirstBlock = b;
        last = b;
    }
    CachePage* const page = record->mPage;
    VLListRemoveEntry(&page->mRecords, &record->mPageLink);
    record->mPage = nullptr;
    record->mMemory = nullptr;
    ReleasePage(page);
    return true;
}

// Writes the records of a page no filler holds to the cache file, which puts it in the
// pool; false when one could not be written (it and the rest stay in the page).
bool EvictPage(CachePage* page)
{
    if (!page || page->mFilling || !sgDiskFile)
        return false;
    while (page->mRecords.mFirst)
        if (!SpillRecord(PageRecordOf(page->mRecords.mFirst)))
            return false;
    return true;
}

// --- records

void ReleaseRecord(CacheFile* record)
{
    if (CachePage* const page = record->mPage) {
        VLListRemoveEntry(&page->mRecords, &record->mPageLink);
        record->mPage = nullptr;
        ReleasePage(page);
    } else {
        std::free(record->mMemory);
    }
    record->mMemory = nullptr;
    record->mSize = 0;
    VLListRemoveEntry(&sgCacheFileAlloc, &record->mLink);
    VLListInsertDebut(&sgCacheFileFree, &record->mLink);
}

// Copies block b's piece into out (len bytes) through a slot when one can be had.
bool ReadPiece(int b, char* out, int len, char* scratch)
{
    DiskEntry& e = Entry(b);
    if (e.mSlot) {
        ToFront(e.mSlot);
        std::memcpy(out, e.mSlot->mData, len);
        return true;
    }
    if (CreateFreeCacheMem()) {
        CacheMem* slot = TakeSlot(b);
        if (!sgDiskFile->Read(sgDiskFile, b, slot->mData, kBlock)) {
            ReleaseSlot(slot);
            return false;
        }
        slot->mClean = 1;
        std::memcpy(out, slot->mData, len);
        return true;
    }
    if (scratch) {
        if (!sgDiskFile->Read(sgDiskFile, b, scratch, len))
            return false;
        std::memcpy(out, scratch, len);
        return true;
    }
    return sgDiskFile->Read(sgDiskFile, b, out, len) != 0;
}

void ShowBadSize(int asked, int size)
{
    HWarnEx("panic: Cache File bad size (%d - %d)", asked, size);
}

// A cleared record of the kind and size, first in the list of records in use; null
// when no slab of records can be had. Under the cache lock.
CacheFile* TakeRecord(int kind, int size)
{
    if (!sgCacheFileFree.mFirst && !AllocRecordSlab())
        return nullptr;
    CacheFile* record = RecordOf(VLListRemoveEntry(&sgCacheFileFree, sgCacheFileFree.mFirst));
    std::memset(static_cast<void*>(record), 0, sizeof(CacheFile));
    VLListInsertDebut(&sgCacheFileAlloc, &record->mLink);
    record->mKind = kind;
    record->mSize = size;
    return record;
}

} // namespace

int64_t ParseCacheSize(char const* text)
{
    long long value = -1;
    return TextNumber(text, value) ? value : -1;
}

// --- records

CacheFile* NewCacheFileData(char const* data, int size, int kind)
{
    cCacheGuard guard;
    sgFlushPhase = 0;
    if (!sgDiskFile || size < 0 || (size > 0 && !data))
        return nullptr;
    CacheFile* record = TakeRecord(kind, size);
    if (!record)
        return nullptr;

    int blocks = int((int64_t(size) + kBlock - 1) / kBlock);
    int last = 0;
    for (int i = 0; i < blocks; ++i) {
        int b = TakeBlock(record);
        if (!b) {
            FreeChain(record);
            record->mMemory = static_cast<char*>(std::malloc(size_t(size)));
            if (!record->mMemory) {
                ReleaseRecord(record);
                return nullptr;
            }
            std::memcpy(record->mMemory, data, size_t(size));
            return record;
        }
        if (last)
            Entry(last).mNext = b;
        else
            record->mFirstBlock = b;
        last = b;
    }

    int done = 0;
    for (int b = record->mFirstBlock; b; b = Entry(b).mNext, done += kBlock) {
        int len = size - done < kBlock ? size - done : kBlock;
        if (CreateFreeCacheMem()) {
            CacheMem* slot = TakeSlot(b);
            std::memcpy(slot->mData, data + done, len);
            if (len < kBlock)
                std::memset(slot->mData + len, 0, kBlock - len);
            slot->mClean = 0;
        } else if (!sgDiskFile->Write(sgDiskFile, b, data + done, len)) {
            FreeChain(record);
            ReleaseRecord(record);
            return nullptr;
        }
    }
    return record;
}

int GetCacheFileData(CacheFile* record, char* out, int size, int)
{
    cCacheGuard guard;
    sgFlushPhase = 0;
    if (!record || record->mSize == 0)
        return 0;
    if (size != record->mSize) {
        ShowBadSize(size, record->mSize);
        return 0;
    }
    if (!out)
        return 0;
    if (record->mMemory) {
        if (record->mPage)
            TouchPage(record->mPage);
        std::memcpy(out, record->mMemory, size_t(size));
        return 1;
    }
    if (!record->mFirstBlock || !sgDiskFile)
        return 0;
    int done = 0;
    for (int b = record->mFirstBlock; b; b = Entry(b).mNext, done += kBlock) {
        int len = size - done < kBlock ? size - done : kBlock;
        if (!ReadPiece(b, out + done, len, nullptr))
            return 0;
    }
    return 1;
}

// --- reads in place

namespace {

// The slot holding block b, read in when it is not; null (and true) when no slot can be
// had; false when the block cannot be read.
bool BlockSlot(int b, CacheMem** slot)
{
    DiskEntry& e = Entry(b);
    *slot = e.mSlot;
    if (*slot) {
        ToFront(*slot);
        return true;
    }
    if (!CreateFreeCacheMem())
        return true;
    CacheMem* const s = TakeSlot(b);
    if (!sgDiskFile->Read(sgDiskFile, b, s->mData, kBlock)) {
        ReleaseSlot(s);
        return false;
    }
    s->mClean = 1;
    *slot = s;
    return true;
}

} // namespace

void cCacheReads::Read(CacheFile* const* records, char* const* outs, int const* sizes, char const** views,
                       int* results, int count)
{
    // The records are asked for together before the lock is taken: they lie apart.
    for (int i = 0; i < count; ++i)
        __builtin_prefetch(records[i]);
    {
        cCacheGuard guard;
        sgFlushPhase = 0;
        // Each record leads to its first block's entry and on to its slot: the chains are
        // walked a step at a time for all the records, so that their misses overlap.
        for (int i = 0; i < count; ++i)
            if (CacheFile const* r = records[i]; r && !r->mPage && !r->mMemory && r->mFirstBlock)
                __builtin_prefetch(&Entry(r->mFirstBlock));
        for (int i = 0; i < count; ++i)
            if (CacheFile const* r = records[i]; r && !r->mPage && !r->mMemory && r->mFirstBlock)
                if (CacheMem const* slot = Entry(r->mFirstBlock).mSlot)
                    __builtin_prefetch(slot);
        for (int i = 0; i < count; ++i) {
            views[i] = nullptr;
            results[i] = 0;
            CacheFile* const record = records[i];
            const int size = sizes[i];
            if (!record || record->mSize == 0)
                continue;
            if (size != record->mSize) {
                ShowBadSize(size, record->mSize);
                continue;
            }
            if (CachePage* const page = record->mPage) {
                mPages.push_back(page);
                TouchPage(page);
                ++page->mHolds;
                ++page->mReaders;
                views[i] = record->mMemory;
                results[i] = 1;
                continue;
            }
            char* const out = outs[i];
            if (!out)
                continue;
            if (record->mMemory) {
                std::memcpy(out, record->mMemory, std::size_t(size));
                views[i] = out;
                results[i] = 1;
                continue;
            }
            if (!record->mFirstBlock || !sgDiskFile)
                continue;
            // Blocks in slots side by side are read in place; else they are copied from their
            // slots once the lock is given up.
            bool ok = true, inPlace = true;
            char const* view = nullptr;
            const std::size_t copies = mCopies.size();
            int done = 0;
            for (int b = record->mFirstBlock; b && ok; b = Entry(b).mNext, done += kBlock) {
                const int len = std::min(kBlock, size - done);
                CacheMem* slot;
                if (!(ok = BlockSlot(b, &slot)))
                    break;
                if (!slot) {
                    inPlace = false;
                    ok = sgDiskFile->Read(sgDiskFile, b, out + done, len) != 0;
                    continue;
                }
                mSlots.push_back(slot);
                ++slot->mHolds;
                if (done == 0)
                    view = slot->mData;
                else if (inPlace && slot->mData != view + done)
                    inPlace = false;
                mCopies.push_back({out + done, slot->mData, len});
            }
            if (inPlace)
                mCopies.resize(copies);
            else
                view = out;
            if (ok) {
                views[i] = view;
                results[i] = 1;
            }
        }
    }
    for (cCopy const& c : mCopies)
        std::memcpy(c.to, c.from, std::size_t(c.size));
    mCopies.clear();
}

void cCacheReads::Release(cMark from)
{
    from.slots = std::min(from.slots, mSlots.size());
    from.pages = std::min(from.pages, mPages.size());
    if (from.slots == mSlots.size() && from.pages == mPages.size())
        return;
    cCacheGuard guard;
    for (std::size_t i = from.slots; i < mSlots.size(); ++i) {
        CacheMem* const slot = mSlots[i];
        if (--slot->mHolds > 0 || slot->mList != kNoList)
            continue;
        VLListInsertDebut(&CacheMemFree, &slot->mLink);
        slot->mList = kFreeList;
    }
    for (std::size_t i = from.pages; i < mPages.size(); ++i) {
        --mPages[i]->mReaders;
        ReleasePage(mPages[i]);
    }
    mSlots.resize(from.slots);
    mPages.resize(from.pages);
}

int CmpCacheData(CacheFile* record, char const* data, int size)
{
    cCacheGuard guard;
    sgFlushPhase = 0;
    if (!record)
        return 0;
    if (size != record->mSize) {
        for (int b = record->mFirstBlock; b && sgDiskFile; b = Entry(b).mNext)
            if (Entry(b).mSlot)
                ToFront(Entry(b).mSlot);
        return 0;
    }
    if (size == 0)
        return 1;
    if (!data)
        return 0;
    if (record->mMemory) {
        if (record->mPage)
            TouchPage(record->mPage);
        return std::memcmp(record->mMemory, data, size_t(size)) == 0;
    }
    if (!record->mFirstBlock || !sgDiskFile)
        return 0;
    char piece[kBlock];
    int done = 0;
    for (int b = record->mFirstBlock; b; b = Entry(b).mNext, done += kBlock) {
        int len = size - done < kBlock ? size - done : kBlock;
        DiskEntry& e = Entry(b);
        char const* bytes;
        if (e.mSlot) {
            ToFront(e.mSlot);
            bytes = e.mSlot->mData;
        } else {
            if (!ReadPiece(b, piece, len, nullptr))
                return 0;
            bytes = piece;
        }
        if (std::memcmp(bytes, data + done, len) != 0)
            return 0;
    }
    return 1;
}

// --- pages

CachePage* TakeCachePage()
{
    cCacheGuard guard;
    if (!sgDiskFile)
        return nullptr;
    if (!sgPagePool.mFirst) {
        if (AllocCachePermit >= kCachePageCost && RoomFor(kCachePageCost)) {
            char* const bytes = MapLarge(kCachePageSize);
            auto* page = bytes ? new (std::nothrow) CachePage{} : nullptr;
            if (!page) {
                if (bytes)
                    munmap(bytes, kCachePageSize);
                return nullptr;
            }
            page->mBytes = bytes;
            ++sgPageCount;
            AllocCachePermit -= kCachePageCost;
            CountHeld();
            VLListInsertDebut(&sgPagePool, &page->mLink);
        } else {
            EvictPage(OldestPage());
        }
    }
    if (!sgPagePool.mFirst)
        return nullptr;
    auto* page = reinterpret_cast<CachePage*>(VLListRemoveEntry(&sgPagePool, sgPagePool.mFirst));
    VLListInsertDebut(&sgPages, &page->mLink);
    page->mRecords = {nullptr, nullptr};
    page->mHolds = 1;
    page->mFilling = true;
    page->mUsed = ++sgUseClock;
    return page;
}

char* CachePageBytes(CachePage* page)
{
    return page ? page->mBytes : nullptr;
}

CacheFile* NewCacheFilePage(CachePage* page, int at, int size, int kind)
{
    cCacheGuard guard;
    if (!page || !page->mFilling || at < 0 || size < 0 || size > kCachePageSize - at)
        return nullptr;
    CacheFile* record = TakeRecord(kind, size);
    if (!record)
        return nullptr;
    record->mMemory = page->mBytes + at;
    record->mPage = page;
    VLListInsertFin(&page->mRecords, &record->mPageLink);
    ++page->mHolds;
    return record;
}

void DropCachePage(CachePage* page)
{
    if (!page)
        return;
    cCacheGuard guard;
    page->mFilling = false;
    ReleasePage(page);
}

int RemoveCacheFile(CacheFile* record)
{
    if (!record)
        return 1;
    cCacheGuard guard;
    sgFlushPhase = 0;
    if (sgDiskFile)
        FreeChain(record);
    record->mFirstBlock = 0;
    ReleaseRecord(record);
    return 1;
}

// --- sizing

int64_t CacheSlotTarget(int64_t cacheMemSize, int64_t physicalMemory)
{
    if (cacheMemSize != -1)
        return cacheMemSize / kCacheSlotCost;
    if (physicalMemory <= 67108864)
        return 4056;
    if (physicalMemory <= 134217728)
        return 16225;
    return (physicalMemory / 2) / kCacheSlotCost;
}

int64_t DefaultCacheSize()
{
    int64_t m = GetPhysicalMemSize();
    if (m <= 67108864)
        return 8388608;
    if (m <= 134217728)
        return 33554432;
    return m / 2;
}

int64_t GetCacheMemSize()
{
    cCacheGuard guard;
    return CacheMemSize;
}

void SetCacheMemSize(int64_t bytes)
{
    cCacheGuard guard;
    CacheMemSize = bytes;
}

std::uint64_t CacheCapacityBytes()
{
    std::int64_t slots;
    std::int64_t spare;
    std::string file;
    {
        cCacheGuard guard;
        slots = CacheSlotTarget(CacheMemSize, GetPhysicalMemSize());
        spare = CacheDiskFree;
        file = sgCacheFileName;
    }
    std::uint64_t bytes = std::uint64_t(std::max<std::int64_t>(slots, 0)) * kBlock;
    bytes += std::uint64_t(std::max<std::int64_t>(spare, 0)) * kBlock;
    // The file grows into the free space of its folder, up to the blocks its table can number.
    std::string::size_type const slash = file.rfind('/');
    struct statvfs fs;
    if (slash != std::string::npos && ::statvfs(file.substr(0, slash + 1).c_str(), &fs) == 0) {
        std::uint64_t const free = std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_frsize);
        bytes += std::min<std::uint64_t>(free, std::uint64_t(INT32_MAX) * kBlock);
    }
    return bytes;
}

std::uint64_t CacheHeldBytes()
{
    return sgCacheHeld.Bytes();
}

std::uint64_t CacheFloorBytes()
{
    std::int64_t target;
    {
        cCacheGuard guard;
        target = CacheSlotTarget(CacheMemSize, GetPhysicalMemSize());
    }
    return std::min<std::uint64_t>(nLimits::kCacheFloorBytes,
                                   std::uint64_t(std::max<std::int64_t>(target, 0)) * kCacheSlotCost);
}

std::uint64_t CacheRoomBytes()
{
    std::uint64_t const share = HeldMemoryShare();
    if (share == 0)
        return UINT64_MAX;
    std::uint64_t const held = HeldMemoryBytes();
    std::uint64_t const mine = sgCacheHeld.Bytes();
    std::uint64_t const other = held > mine ? held - mine : 0;
    return std::max(share > other ? share - other : 0, nLimits::kCacheFloorBytes);
}

void FitCacheToShare()
{
    if (CacheHeldBytes() > CacheRoomBytes())
        ResizeCache();
}

namespace {
int ResizeCacheLocked();
} // namespace

int ResizeCache()
{
    const int pointer = nWorkGauge::PushBusy();
    int result;
    {
        cCacheGuard guard;
        result = ResizeCacheLocked();
    }
    nWorkGauge::PopBusy(pointer);
    return result;
}

namespace {

int ResizeCacheLocked()
{
    sgFlushPhase = 0;
    AllocCachePermit = std::min(CacheSlotTarget(CacheMemSize, GetPhysicalMemSize()), RoomSlots()) - AllocCacheSize -
                       sgPageCount * kCachePageCost;
    const int64_t startPermit = AllocCachePermit;
    const bool gauge = startPermit < 0;
    if (gauge)
        nWorkGauge::On("Resizing Cache");
    // Pages first: pooled ones, then the least recently used written out.
    while (AllocCachePermit < 0 && GiveBackPooledPage()) {
    }
    while (AllocCachePermit < 0 && sgDiskFile && EvictPage(OldestPage()))
        GiveBackPooledPage();
    bool failed = false;
    // Slabs holding a slot that a read holds stay.
    CacheMemSlab** at = &CacheMemAllocList;
    while (!failed && AllocCachePermit <= -kCacheSlotsPerSlab && *at) {
        if (gauge)
            nWorkGauge::Trace(int(std::min<int64_t>(AllocCachePermit - startPermit, INT32_MAX)),
                              int(std::min<int64_t>(-startPermit, INT32_MAX)));
        CacheMemSlab* slab = *at;
        if (std::any_of(std::begin(slab->mSlots), std::end(slab->mSlots),
                        [](CacheMem const& slot) { return slot.mHolds > 0; })) {
            at = &slab->mNext;
            continue;
        }
        for (CacheMem& slot : slab->mSlots) {
            if (slot.mList != kUsedList)
                continue;
            if (!slot.mClean) {
                if (!WriteSlot(&slot)) {
                    failed = true;
                    break;
                }
                slot.mClean = 1;
            }
            ReleaseSlot(&slot);
        }
        if (failed)
            break;
        for (CacheMem& slot : slab->mSlots)
            VLListRemoveEntry(&CacheMemFree, &slot.mLink);
        *at = slab->mNext;
        FreeSlab(slab);
        AllocCacheSize -= kCacheSlotsPerSlab;
        AllocCachePermit += kCacheSlotsPerSlab;
    }
    if (sgDiskFile)
        RebuildFreeChain();
    CountHeld();
    if (gauge)
        nWorkGauge::Off();
    return 1;
}

} // namespace

// --- background flush

int PrepareCacheFile()
{
    if (sgLockUsers.load() != 0)
        return 0;
    cCacheGuard guard;
    if (sgLockFlush.load() > 0 || !sgDiskFile)
        return 0;
    switch (sgFlushPhase) {
    case 0:
        sgLastFlushCache = SlotOf(CacheMemAlloc.mLast);
        sgFlushPhase = 1;
        [[fallthrough]];
    case 1: {
        CacheMem* slot = sgLastFlushCache;
        while (slot && slot->mClean)
            slot = SlotOf(slot->mLink.mPrevious);
        if (!slot) {
            sgFlushPhase = 2;
            return 1;
        }
        sgLastFlushCache = SlotOf(slot->mLink.mPrevious);
        if (WriteSlot(slot))
            slot->mClean = 1;
        return 1;
    }
    case 2:
        RebuildFreeChain();
        sgFlushPhase = 3;
        return 1;
    case 3:
        return 0;
    default:
        sgFlushPhase = 2;
        return 1;
    }
}

void LockCacheFlush()
{
    sgLockFlush.fetch_add(1);
}

void UnlockCacheFlush()
{
    int n = sgLockFlush.load();
    while (n > 0 && !sgLockFlush.compare_exchange_weak(n, n - 1)) {
    }
}

bool CacheFileError()
{
    cCacheGuard guard;
    return sgLastError != 0;
}

// --- set-up

void FaitFileCacheName(int id, char* out)
{
    std::snprintf(out, 4096, "%svelmora%d.%d.tmp", FastSaveDir(), int(getpid()), id);
}

void FaitDefaultFileCacheName(int id, char* out)
{
    char const* folder = std::getenv("TMPDIR");
    std::string dir = folder && folder[0] ? folder : "/tmp";
    if (dir.back() != '/')
        dir += '/';
    std::snprintf(out, 4096, "%sVelmora%d.%d.tmp", dir.c_str(), int(getpid()), id);
}

int PreInitCaches()
{
    return 1;
}

int InitCaches()
{
    cCacheGuard guard;
    if (sgDiskFile)
        return 1;
    AllocCachePermit = CacheMemSize != -1 ? std::min(CacheSlotTarget(CacheMemSize, 0), RoomSlots()) - AllocCacheSize -
                                                sgPageCount * kCachePageCost
                                          : 0;

    int id = GetUniqueID();
    char name[4096];
    FaitFileCacheName(id, name);
    sgDiskFile = VLOpenCacheFile(name, 0);
    if (!sgDiskFile) {
        HWarn(FillText(GetLocalString(9302), {}, {name}).c_str());
        FaitDefaultFileCacheName(id, name);
        sgDiskFile = VLOpenCacheFile(name, 0);
        if (!sgDiskFile)
            return 0;
    }
    sgCacheFileName = name;
    sgFlushPhase = 0;
    sgLastError = 0;
    if (!sgExitRegistered) {
        sgExitRegistered = true;
        std::atexit(FreeCacheFile);
    }
    return 1;
}

void FreeCacheFile()
{
    cCacheGuard guard;
    if (!sgDiskFile)
        return;
    sgDiskFile->Close(sgDiskFile);
    sgDiskFile = nullptr;
    sgCacheFileName.clear();
    // Chains point into the table freed here.
    for (VLListEntry* e = sgCacheFileAlloc.mFirst; e; e = e->mNext)
        RecordOf(e)->mFirstBlock = 0;
    FreeUseMem(int64_t(sgTableDiskSize) * kEntryCost);
    while (CacheMemAllocList) {
        CacheMemSlab* slab = CacheMemAllocList;
        CacheMemAllocList = slab->mNext;
        FreeSlab(slab);
    }
    CacheMemAlloc = {nullptr, nullptr};
    CacheMemFree = {nullptr, nullptr};
    // Pages in use stay until their last record goes.
    while (GiveBackPooledPage()) {
    }
    AllocCacheSize = 0;
    AllocCachePermit = 0;
    CountHeld();
    for (int i = 0; i < sgTableDiskUnit; ++i)
        std::free(sgTableDisk[i]);
    std::free(sgTableDisk);
    sgTableDisk = nullptr;
    sgTableDiskUnit = sgTableDiskSize = 0;
    CacheDiskFree = FirstFreePos = LastFreePos = 0;
    sgFlushPhase = 0;
    sgLastFlushCache = nullptr;
    sgLastError = 0;
}

CacheStats GetCacheStats()
{
    cCacheGuard guard;
    CacheStats s{};
    s.mSlots = AllocCacheSize;
    s.mPermit = AllocCachePermit;
    for (VLListEntry* e = CacheMemAlloc.mFirst; e; e = e->mNext) {
        ++s.mUsedSlots;
        if (!SlotOf(e)->mClean)
            ++s.mDirtySlots;
    }
    s.mDiskBlocks = sgTableDiskSize;
    s.mFreeBlocks = CacheDiskFree;
    for (VLListEntry* e = sgCacheFileAlloc.mFirst; e; e = e->mNext) {
        ++s.mRecords;
        if (RecordOf(e)->mMemory && !RecordOf(e)->mPage)
            ++s.mMemoryRecords;
    }
    s.mPages = int(sgPageCount);
    for (VLListEntry* e = sgPagePool.mFirst; e; e = e->mNext)
        ++s.mPooledPages;
    s.mGrowAttempts = sgGrowAttempts;
    if (sgDiskFile) {
        s.mFileFlushes = sgDiskFile->mNumWrite;
        s.mFileReads = sgDiskFile->mNumRead;
    }
    return s;
}

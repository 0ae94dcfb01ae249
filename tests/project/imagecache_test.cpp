#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/intern/imagecachepage.h"
#include "project/intern/cachefile.h"
#include "project/imagecacheread.h"
#include "project/workgauge.h"

#include "../core/filelimit.h"
#include "../core/tempfolder.h"
#include "platform/fastsavedir.h"
#include "raster/blocklimits.h"
#include "raster/heldmemory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

std::vector<char> Bytes(int size, int seed)
{
    std::vector<char> v(static_cast<size_t>(size));
    std::mt19937 random(static_cast<unsigned>(seed));
    for (char& c : v)
        c = char(random() & 0xff);
    return v;
}

bool ReadsBack(CacheFile* record, std::vector<char> const& data)
{
    std::vector<char> back(data.size(), 0);
    return GetCacheFileData(record, back.data(), int(back.size())) == 1 && back == data;
}

// A record read through reads into out (of its size): where its bytes lie, null when the
// read fails.
char const* ReadInto(cCacheReads& reads, CacheFile* record, std::vector<char>& out)
{
    char* to = out.data();
    const int size = int(out.size());
    char const* view = nullptr;
    int result = -1;
    reads.Read(&record, &to, &size, &view, &result, 1);
    EXPECT_EQ(result == 1, view != nullptr);
    return view;
}

bool Same(char const* view, std::vector<char> const& data)
{
    return view && std::equal(data.begin(), data.end(), view);
}

// A cache of a given memory size in its own temporary folder.
class ImageCache : public ::testing::Test {
protected:
    void Open(int64_t bytes)
    {
        SetFastSaveDir(nullptr);
        SetCacheMemSize(bytes);
        ASSERT_EQ(InitCaches(), 1);
        ASSERT_EQ(ResizeCache(), 1);
    }
    void TearDown() override
    {
        for (CacheFile* r : mRecords)
            RemoveCacheFile(r);
        FreeCacheFile();
        SetFastSaveDir(nullptr);
        // A size a test left (none, at the end of some) would leave later projects no room.
        SetCacheMemSize(mSize);
    }
    CacheFile* Store(std::vector<char> const& data, int kind = 0)
    {
        CacheFile* r = NewCacheFileData(data.data(), int(data.size()), kind);
        if (r)
            mRecords.push_back(r);
        return r;
    }
    void Remove(CacheFile* r)
    {
        std::erase(mRecords, r);
        RemoveCacheFile(r);
    }

    TempFolder mFolder;
    ScopedEnv mTmp{"TMPDIR", mFolder.Path().c_str()};
    std::vector<CacheFile*> mRecords;
    int64_t const mSize = GetCacheMemSize();
};

TEST_F(ImageCache, SpillsToDiskAndBack)
{
    Open(int64_t(kCacheSlotCost) * 256); // 512 KiB of slots for 4 MB of records
    std::vector<std::vector<char>> data;
    std::vector<CacheFile*> records;
    for (int i = 0; i < 40; ++i) {
        data.push_back(Bytes(100000 + i, i));
        records.push_back(Store(data.back(), i));
        ASSERT_NE(records.back(), nullptr);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(ReadsBack(records[i], data[i])) << i;
            EXPECT_EQ(CacheFileKind(records[i]), i);
            EXPECT_EQ(CacheFileSize(records[i]), 100000 + i);
        }
    CacheStats s = GetCacheStats();
    EXPECT_EQ(s.mSlots, 256);
    EXPECT_LE(s.mUsedSlots, 256);
    EXPECT_EQ(s.mMemoryRecords, 0);
    EXPECT_GT(s.mFileFlushes, 0);
    EXPECT_GT(s.mFileReads, 0);

    EXPECT_EQ(CmpCacheData(records[7], data[7].data(), int(data[7].size())), 1);
    std::vector<char> changed = data[7];
    changed.back() ^= 1;
    EXPECT_EQ(CmpCacheData(records[7], changed.data(), int(changed.size())), 0);
    EXPECT_EQ(CmpCacheData(records[7], data[7].data(), int(data[7].size()) - 1), 0);
    EXPECT_EQ(CmpCacheData(nullptr, data[7].data(), 1), 0);
}

TEST_F(ImageCache, BelowOneSlabEveryBlockGoesToTheFile)
{
    Open(int64_t(kCacheSlotCost) * 127);
    std::vector<char> a = Bytes(70000, 1), b = Bytes(4096, 2);
    CacheFile* ra = Store(a);
    CacheFile* rb = Store(b);
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(ReadsBack(ra, a));
    EXPECT_TRUE(ReadsBack(rb, b));
    EXPECT_EQ(CmpCacheData(ra, a.data(), int(a.size())), 1);
    CacheStats s = GetCacheStats();
    EXPECT_EQ(s.mSlots, 0);
    EXPECT_EQ(s.mUsedSlots, 0);
}

TEST_F(ImageCache, ChainsTakeWholeBlocksAndNeverBlockZero)
{
    Open(int64_t(kCacheSlotCost) * 1024);
    struct Case {
        int size;
        int blocks;
    } const cases[] = {{1, 1}, {2048, 1}, {2049, 2}, {4096, 2}, {4097, 3}, {0, 0}};
    for (Case const& c : cases) {
        int freeBefore = GetCacheStats().mFreeBlocks;
        std::vector<char> data = Bytes(c.size, c.size);
        CacheFile* r = Store(data);
        ASSERT_NE(r, nullptr) << c.size;
        CacheStats s = GetCacheStats();
        if (freeBefore == 0) // the first record made the table: 16383 usable blocks
            freeBefore = s.mDiskBlocks - 1;
        EXPECT_EQ(freeBefore - s.mFreeBlocks, c.blocks) << c.size;
        EXPECT_EQ(r->mFirstBlock != 0, c.blocks > 0) << c.size;
        if (c.size > 0) {
            EXPECT_TRUE(ReadsBack(r, data)) << c.size;
        }
        Remove(r);
        EXPECT_EQ(GetCacheStats().mFreeBlocks, freeBefore) << c.size;
    }
}

TEST_F(ImageCache, EmptyRecordsAndWrongSizesReadNothing)
{
    Open(int64_t(kCacheSlotCost) * 256);
    CacheFile* empty = Store({});
    ASSERT_NE(empty, nullptr);
    char out[16];
    EXPECT_EQ(GetCacheFileData(empty, out, 0), 0);
    EXPECT_EQ(CmpCacheData(empty, out, 0), 1);
    EXPECT_EQ(GetCacheFileData(nullptr, out, 16), 0);

    std::vector<char> data = Bytes(4096, 3);
    CacheFile* r = Store(data);
    std::vector<char> out2(10);
    CaptureStderr();
    EXPECT_EQ(GetCacheFileData(r, out2.data(), 10), 0);
    EXPECT_NE(GetCapturedStderr().find("panic: Cache File bad size (10 - 4096)"), std::string::npos);
    EXPECT_EQ(NewCacheFileData(nullptr, 5, 0), nullptr);
    EXPECT_EQ(NewCacheFileData(data.data(), -1, 0), nullptr);
    EXPECT_EQ(RemoveCacheFile(nullptr), 1);
}

TEST_F(ImageCache, ShrinkingWritesChangedSlotsFirst)
{
    Open(int64_t(kCacheSlotCost) * 1024);
    std::vector<std::vector<char>> data;
    std::vector<CacheFile*> records;
    for (int i = 0; i < 8; ++i) {
        data.push_back(Bytes(250000, 50 + i));
        records.push_back(Store(data.back()));
        ASSERT_NE(records.back(), nullptr);
    }
    CacheStats before = GetCacheStats();
    EXPECT_EQ(before.mSlots, 1024);
    EXPECT_GT(before.mDirtySlots, 700);

    SetCacheMemSize(int64_t(kCacheSlotCost) * 300);
    ResizeCache();
    CacheStats after = GetCacheStats();
    EXPECT_EQ(after.mSlots, 384); // shrinks by whole slabs while 128 or more too many
    EXPECT_EQ(after.mPermit, 300 - 384);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(ReadsBack(records[i], data[i])) << i;
    EXPECT_LE(GetCacheStats().mSlots, 384);

    // Growing the budget lets slabs be made again on demand.
    SetCacheMemSize(int64_t(kCacheSlotCost) * 2000);
    ResizeCache();
    EXPECT_EQ(GetCacheStats().mSlots, 384);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(ReadsBack(records[i], data[i])) << i;
    EXPECT_GT(GetCacheStats().mSlots, 384);
    EXPECT_LE(GetCacheStats().mSlots, 2000);
}

namespace {
std::vector<std::string> sgGaugeLog;
} // namespace

TEST_F(ImageCache, ShrinkingShowsTheGaugeAndTheBusyPointer)
{
    cWorkGaugeHooks hooks;
    hooks.on = [](char const* title) { sgGaugeLog.push_back(std::string("on ") + title); };
    hooks.trace = [](int n, int total) {
        sgGaugeLog.push_back("trace " + std::to_string(n) + "/" + std::to_string(total));
        return 0;
    };
    hooks.off = [] { sgGaugeLog.push_back("off"); };
    hooks.mouseChange = [](int shape) {
        sgGaugeLog.push_back("pointer " + std::to_string(shape));
        return 7;
    };
    SetWorkGaugeHooks(hooks);

    Open(int64_t(kCacheSlotCost) * 1024);
    std::vector<char> data = Bytes(250000, 9);
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(Store(data), nullptr);
    sgGaugeLog.clear();
    SetCacheMemSize(int64_t(kCacheSlotCost) * 300);
    ResizeCache();
    // Six records take six slabs (768 slots): the permit starts at 300 - 768 and
    // rises a slab at a time while 128 or more slots are too many.
    const std::vector<std::string> expected = {
        "pointer 2", "on Resizing Cache", "trace 0/468", "trace 128/468", "trace 256/468", "off", "pointer 7"};
    EXPECT_EQ(sgGaugeLog, expected);

    // Growing opens no gauge.
    sgGaugeLog.clear();
    SetCacheMemSize(int64_t(kCacheSlotCost) * 2000);
    ResizeCache();
    EXPECT_EQ(sgGaugeLog, (std::vector<std::string>{"pointer 2", "pointer 7"}));
    SetWorkGaugeHooks(cWorkGaugeHooks());
}

TEST_F(ImageCache, BackgroundFlushWritesEverythingAndSortsFreeBlocks)
{
    Open(int64_t(kCacheSlotCost) * 512);
    std::vector<CacheFile*> records;
    for (int i = 0; i < 6; ++i)
        records.push_back(Store(Bytes(20000, i)));
    EXPECT_GT(GetCacheStats().mDirtySlots, 0);
    // Remove from the middle: the free chain's tail gets these blocks.
    Remove(records[1]);
    Remove(records[3]);

    LockCacheFlush();
    EXPECT_EQ(PrepareCacheFile(), 0);
    UnlockCacheFlush();
    UnlockCacheFlush(); // one too many: the count stays at 0
    LockCacheFlush();
    EXPECT_EQ(PrepareCacheFile(), 0);
    UnlockCacheFlush();

    int steps = 0;
    while (PrepareCacheFile() && steps < 10000)
        ++steps;
    EXPECT_EQ(GetCacheStats().mDirtySlots, 0);
    EXPECT_GT(steps, 10);
    EXPECT_EQ(PrepareCacheFile(), 0);

    // Free blocks now run in ascending order: the next record takes the lowest ones,
    // those record 1 held (11 to 20), not the end of the chain as it was (61 on).
    CacheFile* r = Store(Bytes(2048 * 3, 9));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mFirstBlock, 11);
}

TEST_F(ImageCache, FlushRunsBesideOtherThreads)
{
    Open(int64_t(kCacheSlotCost) * 256);
    std::atomic<bool> stop{false};
    std::thread flusher([&] {
        while (!stop.load())
            if (!PrepareCacheFile())
                std::this_thread::yield();
    });
    std::vector<std::vector<char>> data;
    std::vector<CacheFile*> records;
    for (int i = 0; i < 200; ++i) {
        data.push_back(Bytes(3000 + 977 * (i % 17), i));
        records.push_back(Store(data.back()));
        ASSERT_NE(records.back(), nullptr);
        if (i % 5 == 4) {
            Remove(records[i - 2]);
            records[i - 2] = nullptr;
        }
    }
    for (int i = 0; i < 200; ++i)
        if (records[i]) {
            EXPECT_TRUE(ReadsBack(records[i], data[i])) << i;
        }
    stop = true;
    flusher.join();
}

TEST_F(ImageCache, FileThatCannotGrowKeepsRecordsInMemory)
{
    Open(int64_t(kCacheSlotCost) * 256);
    std::vector<char> a = Bytes(10000, 1), b = Bytes(5000, 2);
    CacheFile *ra, *rb;
    int attempts;
    {
        FileSizeLimit limit(1 << 20);
        CaptureStderr();
        ra = Store(a);
        attempts = GetCacheStats().mGrowAttempts;
        rb = Store(b); // within 10 seconds: the file is not tried again
        GetCapturedStderr();
    }
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(CacheFileError());
    CacheStats s = GetCacheStats();
    EXPECT_EQ(s.mGrowAttempts, attempts);
    EXPECT_EQ(s.mMemoryRecords, 2);
    EXPECT_EQ(s.mDiskBlocks, 0);
    EXPECT_TRUE(ReadsBack(ra, a));
    EXPECT_TRUE(ReadsBack(rb, b));
    EXPECT_EQ(CmpCacheData(ra, a.data(), int(a.size())), 1);
    // Read through a set of reads, a record in memory is copied: nothing is held.
    cCacheReads reads;
    std::vector<char> out(a.size());
    EXPECT_EQ(ReadInto(reads, ra, out), out.data());
    EXPECT_EQ(out, a);
    EXPECT_EQ(reads.Holds(), 0);
}

TEST_F(ImageCache, FailedBlockWriteDropsTheNewRecord)
{
    Open(0); // no slots: every block goes to the file
    std::vector<char> first = Bytes(100000, 1);
    CacheFile* kept = Store(first);
    ASSERT_NE(kept, nullptr);
    CacheFile* lost;
    {
        FileSizeLimit limit(1 << 20);
        CaptureStderr();
        lost = NewCacheFileData(Bytes(2 << 20, 2).data(), 2 << 20, 0);
        std::string asked = GetCapturedStderr();
        EXPECT_NE(asked.find("HOSFlushTempFile"), std::string::npos) << asked;
    }
    EXPECT_EQ(lost, nullptr);
    EXPECT_EQ(GetCacheStats().mRecords, 1);
    EXPECT_TRUE(ReadsBack(kept, first));
    // No slot to hold: the blocks are read from the file into the room given.
    cCacheReads reads;
    std::vector<char> out(first.size());
    EXPECT_EQ(ReadInto(reads, kept, out), out.data());
    EXPECT_EQ(out, first);
    EXPECT_EQ(reads.Holds(), 0);
}

// Records cut from a page read its bytes where they lie; the page is pooled once its
// filler and its records are gone, and handed out again without new memory.
TEST_F(ImageCache, PageRecordsAreCutInPlace)
{
    Open(int64_t(kCacheSlotCost) * kCachePageCost * 4);
    const int pages = GetCacheStats().mPages;
    CachePage* page = TakeCachePage();
    ASSERT_NE(page, nullptr);
    char* bytes = CachePageBytes(page);
    std::vector<char> a = Bytes(5000, 1), b = Bytes(kCachePageSize - 5000, 2);
    std::copy(a.begin(), a.end(), bytes);
    std::copy(b.begin(), b.end(), bytes + 5000);
    CacheFile* ra = NewCacheFilePage(page, 0, 5000, 3);
    CacheFile* rb = NewCacheFilePage(page, 5000, int(b.size()), 4);
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    mRecords.push_back(ra);
    mRecords.push_back(rb);
    EXPECT_EQ(NewCacheFilePage(page, -1, 10, 0), nullptr);
    EXPECT_EQ(NewCacheFilePage(page, kCachePageSize - 10, 11, 0), nullptr);
    EXPECT_EQ(NewCacheFilePage(page, 0, -1, 0), nullptr);
    DropCachePage(page);
    EXPECT_EQ(NewCacheFilePage(page, 0, 10, 0), nullptr); // no longer being filled

    EXPECT_TRUE(ReadsBack(ra, a));
    EXPECT_TRUE(ReadsBack(rb, b));
    EXPECT_EQ(CacheFileKind(rb), 4);
    EXPECT_EQ(CmpCacheData(ra, a.data(), 5000), 1);
    a[4999] ^= 1;
    EXPECT_EQ(CmpCacheData(ra, a.data(), 5000), 0);
    CacheStats s = GetCacheStats();
    EXPECT_EQ(s.mPages, pages + 1);
    EXPECT_EQ(s.mPooledPages, 0);
    EXPECT_EQ(s.mMemoryRecords, 0);
    EXPECT_EQ(s.mUsedSlots, 0);

    Remove(ra);
    EXPECT_TRUE(ReadsBack(rb, b));
    EXPECT_EQ(GetCacheStats().mPooledPages, 0);
    Remove(rb);
    EXPECT_EQ(GetCacheStats().mPooledPages, 1);
    CachePage* again = TakeCachePage();
    EXPECT_EQ(CachePageBytes(again), bytes);
    EXPECT_EQ(GetCacheStats().mPages, pages + 1);
    DropCachePage(again);
}

// With room for one page, the next filler gets the least recently used page once its
// records are written to the file; slots, and shrinking the cache, write pages out too.
TEST_F(ImageCache, PagesGoToTheFileWhenMemoryIsShort)
{
    Open(int64_t(kCacheSlotCost) * (kCachePageCost + 50));
    ASSERT_EQ(GetCacheStats().mPages, 0);
    CachePage* first = TakeCachePage();
    ASSERT_NE(first, nullptr);
    std::vector<std::vector<char>> data;
    std::vector<CacheFile*> records;
    for (int i = 0, at = 0; i < 20; ++i) {
        data.push_back(Bytes(1000 + 1500 * i, i));
        std::copy(data.back().begin(), data.back().end(), CachePageBytes(first) + at);
        records.push_back(NewCacheFilePage(first, at, int(data.back().size()), i));
        ASSERT_NE(records.back(), nullptr);
        mRecords.push_back(records.back());
        at += int(data.back().size()) + 7;
    }
    EXPECT_EQ(TakeCachePage(), nullptr); // the one page is being filled
    DropCachePage(first);

    CachePage* second = TakeCachePage();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CachePageBytes(second), CachePageBytes(first));
    std::fill_n(CachePageBytes(second), kCachePageSize, char(0x5a));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ReadsBack(records[i], data[i])) << i;
    CacheStats s = GetCacheStats();
    EXPECT_EQ(s.mPages, 1);
    EXPECT_GT(s.mDiskBlocks - s.mFreeBlocks, 20);

    // Slots wanted: the page, used before any slot, goes.
    std::vector<char> more = Bytes(3000, 99);
    CacheFile* late = NewCacheFilePage(second, 100, 3000, 0);
    ASSERT_NE(late, nullptr);
    mRecords.push_back(late);
    std::copy(more.begin(), more.end(), CachePageBytes(second) + 100);
    DropCachePage(second);
    std::vector<char> slotted = Bytes(300000, 7);
    ASSERT_NE(Store(slotted), nullptr);
    s = GetCacheStats();
    EXPECT_EQ(s.mPages, 0);
    EXPECT_GT(s.mSlots, 0);
    EXPECT_TRUE(ReadsBack(late, more));
    EXPECT_TRUE(ReadsBack(mRecords.back(), slotted));

    // Shrinking: a page in use is written out and unmapped.
    SetCacheMemSize(int64_t(kCacheSlotCost) * (kCachePageCost + 50 + s.mSlots));
    ASSERT_EQ(ResizeCache(), 1);
    CachePage* third = TakeCachePage();
    ASSERT_NE(third, nullptr);
    std::copy(more.begin(), more.end(), CachePageBytes(third));
    CacheFile* last = NewCacheFilePage(third, 0, 3000, 0);
    mRecords.push_back(last);
    DropCachePage(third);
    SetCacheMemSize(int64_t(kCacheSlotCost) * s.mSlots);
    ASSERT_EQ(ResizeCache(), 1);
    s = GetCacheStats();
    EXPECT_EQ(s.mPages, 0);
    EXPECT_GE(s.mPermit, 0);
    EXPECT_TRUE(ReadsBack(last, more));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ReadsBack(records[i], data[i])) << i;
}

TEST_F(ImageCache, CacheFileHasNoNameAndFallsBackToTheTemporaryFolder)
{
    Open(-1);
    EXPECT_EQ(CountEntries(mFolder.Path()), 0);
    FreeCacheFile();

    // A chosen folder that cannot hold the file: a warning, then the default folder.
    SetFastSaveDir((mFolder / "missing").c_str());
    CaptureStderr();
    EXPECT_EQ(InitCaches(), 1);
    EXPECT_NE(GetCapturedStderr().find(mFolder / "missing/velmora"), std::string::npos);
    std::vector<char> data = Bytes(9000, 4);
    CacheFile* r = Store(data);
    EXPECT_TRUE(ReadsBack(r, data));
    EXPECT_EQ(CountEntries(mFolder.Path()), 0);
    FreeCacheFile();

    // Neither folder exists: no cache.
    ScopedEnv tmp("TMPDIR", (mFolder / "gone").c_str());
    CaptureStderr();
    EXPECT_EQ(InitCaches(), 0);
    GetCapturedStderr();
    EXPECT_EQ(NewCacheFileData(data.data(), int(data.size()), 0), nullptr);
}

TEST(ImageCacheSizing, SlotTargets)
{
    struct Case {
        int64_t configured, memory, slots;
    } const cases[] = {
        {-1, 67108864, 4056},
        {-1, 67108865, 16225},
        {-1, 134217728, 16225},
        {-1, 134217729, 134217729 / 2 / 2068},
        {-1, int64_t(24) << 30, (int64_t(24) << 30) / 2 / 2068},
        {2068 * 300, 0, 300},
        {2068 * 300 + 2067, 0, 300},
        {0, 1 << 30, 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CacheSlotTarget(c.configured, c.memory), c.slots) << c.configured << " " << c.memory;
    EXPECT_GT(DefaultCacheSize(), 0);
}

TEST(ImageCacheSizing, CacheFileNames)
{
    SetFastSaveDir("/some/where");
    char name[4096];
    FaitFileCacheName(77, name);
    EXPECT_EQ(std::string(name), "/some/where/velmora" + std::to_string(getpid()) + ".77.tmp");
    SetFastSaveDir(nullptr);
    ScopedEnv tmp("TMPDIR", "/elsewhere");
    FaitDefaultFileCacheName(78, name);
    EXPECT_EQ(std::string(name), "/elsewhere/Velmora" + std::to_string(getpid()) + ".78.tmp");
}

} // namespace

// A record in one slot, or in slots side by side, is handed over where it lies; one whose
// blocks lie apart is copied; bad sizes, empty and null records read nothing.
TEST_F(ImageCache, ReadsHandOverBytesInPlaceOrCopied)
{
    Open(int64_t(kCacheSlotCost) * 256);
    // Stored into free slots in order: the large record's blocks lie side by side. The
    // scattered one takes the slot its removed neighbour left, then the next free ones.
    std::vector<char> small = Bytes(kCacheBlockSize, 1), large = Bytes(3 * kCacheBlockSize + 5, 2);
    std::vector<char> scattered = Bytes(2 * kCacheBlockSize + 9, 3);
    CacheFile* rs = Store(small);
    CacheFile* gone = Store(Bytes(10, 4));
    CacheFile* rl = Store(large);
    CacheFile* empty = Store({});
    ASSERT_TRUE(rs && gone && rl && empty);
    Remove(gone);
    CacheFile* rc = Store(scattered);
    ASSERT_NE(rc, nullptr);
    cCacheReads reads;
    std::vector<char> outSmall(small.size()), outLarge(large.size()), outScattered(scattered.size());
    char const* viewSmall = ReadInto(reads, rs, outSmall);
    EXPECT_NE(viewSmall, outSmall.data());
    EXPECT_TRUE(Same(viewSmall, small));
    char const* viewLarge = ReadInto(reads, rl, outLarge);
    EXPECT_NE(viewLarge, outLarge.data());
    EXPECT_TRUE(Same(viewLarge, large));
    EXPECT_EQ(ReadInto(reads, rc, outScattered), outScattered.data());
    EXPECT_EQ(outScattered, scattered);
    EXPECT_EQ(reads.Holds(), 1 + 4 + 3);

    CacheFile* records[] = {nullptr, empty, rs};
    std::vector<char> room(64);
    char* outs[] = {room.data(), room.data(), room.data()};
    const int sizes[] = {16, 0, 64};
    char const* views[3];
    int results[3];
    const auto mark = reads.Mark();
    CaptureStderr();
    reads.Read(records, outs, sizes, views, results, 3);
    EXPECT_NE(GetCapturedStderr().find("bad size (64 - 2048)"), std::string::npos);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i], 0) << i;
        EXPECT_EQ(views[i], nullptr) << i;
    }
    // A mark gives up only the holds taken after it.
    ASSERT_EQ(ReadInto(reads, rs, outSmall), viewSmall);
    EXPECT_EQ(reads.Holds(), 9);
    reads.Release(mark);
    EXPECT_EQ(reads.Holds(), 8);
    reads.Release();
    EXPECT_EQ(reads.Holds(), 0);
}

// Held slots are not evicted, nor reused when their record goes, and their slab stays
// through a shrink; once released they are.
TEST_F(ImageCache, HeldSlotsStayUntilReleased)
{
    Open(int64_t(kCacheSlotCost) * kCacheSlotsPerSlab);
    std::vector<char> a = Bytes(1000, 1), b = Bytes(1500, 2);
    CacheFile* ra = Store(a);
    CacheFile* rb = Store(b);
    ASSERT_TRUE(ra && rb);
    cCacheReads reads;
    std::vector<char> outA(a.size()), outB(b.size());
    char const* viewA = ReadInto(reads, ra, outA);
    char const* viewB = ReadInto(reads, rb, outB);
    ASSERT_TRUE(Same(viewA, a) && Same(viewB, b));
    ASSERT_NE(viewA, outA.data());
    Remove(rb);
    // Three times the slots in new records: every other slot is evicted or reused.
    std::vector<std::vector<char>> flood;
    for (int i = 0; i < 3 * kCacheSlotsPerSlab / 8; ++i) {
        flood.push_back(Bytes(8 * kCacheBlockSize, 100 + i));
        ASSERT_NE(Store(flood.back()), nullptr);
    }
    EXPECT_TRUE(Same(viewA, a));
    EXPECT_TRUE(Same(viewB, b));
    SetCacheMemSize(0);
    ASSERT_EQ(ResizeCache(), 1);
    EXPECT_EQ(GetCacheStats().mSlots, kCacheSlotsPerSlab);
    EXPECT_TRUE(Same(viewA, a));

    reads.Release();
    ASSERT_EQ(ResizeCache(), 1);
    EXPECT_EQ(GetCacheStats().mSlots, 0);
    EXPECT_TRUE(ReadsBack(ra, a));
    for (std::size_t i = 0; i < flood.size(); i += 7)
        EXPECT_TRUE(ReadsBack(mRecords[1 + i], flood[i])) << i;
}

// A held page is neither handed to a filler, nor pooled when its records go, nor written
// out when memory is short; once released it is.
TEST_F(ImageCache, HeldPagesStayUntilReleased)
{
    Open(int64_t(kCacheSlotCost) * (kCachePageCost + 50));
    CachePage* page = TakeCachePage();
    ASSERT_NE(page, nullptr);
    std::vector<char> a = Bytes(3000, 1), b = Bytes(5000, 2);
    std::copy(a.begin(), a.end(), CachePageBytes(page));
    std::copy(b.begin(), b.end(), CachePageBytes(page) + 3000);
    CacheFile* ra = NewCacheFilePage(page, 0, 3000, 0);
    CacheFile* rb = NewCacheFilePage(page, 3000, 5000, 0);
    ASSERT_TRUE(ra && rb);
    mRecords.push_back(ra);
    mRecords.push_back(rb);
    DropCachePage(page);

    cCacheReads reads;
    std::vector<char> outA(a.size()), outB(b.size());
    char const* viewA = ReadInto(reads, ra, outA);
    EXPECT_EQ(viewA, CachePageBytes(page));
    EXPECT_EQ(reads.Holds(), 1);
    // Memory short: the held page stays, its record stays in it.
    SetCacheMemSize(0);
    ASSERT_EQ(ResizeCache(), 1);
    EXPECT_EQ(GetCacheStats().mPages, 1);
    EXPECT_EQ(GetCacheStats().mDiskBlocks, 0);
    Remove(ra);
    EXPECT_EQ(GetCacheStats().mPooledPages, 0);
    SetCacheMemSize(int64_t(kCacheSlotCost) * (kCachePageCost + 50));
    ASSERT_EQ(ResizeCache(), 1);
    EXPECT_EQ(TakeCachePage(), nullptr);
    EXPECT_TRUE(Same(viewA, a));
    EXPECT_TRUE(Same(ReadInto(reads, rb, outB), b));

    reads.Release();
    EXPECT_EQ(GetCacheStats().mPooledPages, 0); // rb still holds it
    SetCacheMemSize(0);
    ASSERT_EQ(ResizeCache(), 1);
    EXPECT_EQ(GetCacheStats().mPages, 0);
    EXPECT_TRUE(ReadsBack(rb, b));
}

namespace {

// A memory limit for a test, the machine's again after it.
class ScopedLimit {
public:
    explicit ScopedLimit(std::uint64_t bytes) { SetOutsideMemoryLimit(bytes); }
    ~ScopedLimit() { SetOutsideMemoryLimit(0); }
    ScopedLimit(ScopedLimit const&) = delete;
    ScopedLimit& operator=(ScopedLimit const&) = delete;
};

} // namespace

// One budget: the memory part takes no more than the held share leaves beside the
// other holders (the open projects), however large its own size, and gives back
// what a new holder takes.
TEST_F(ImageCache, TheMemoryPartStaysWithinWhatTheOtherHoldersLeave)
{
    constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
    Open(int64_t(40) << 20);
    ScopedLimit limit(96 * kMiB); // a share of 48 MiB
    cHeldMemory projects;
    projects.Set(16 * kMiB);
    std::uint64_t const room = CacheRoomBytes();
    ASSERT_LT(room, 40 * kMiB) << "the other holders leave the cache less than its own size";
    ASSERT_GT(room, 16 * kMiB);
    std::vector<std::vector<char>> data;
    std::vector<CacheFile*> records;
    for (int i = 0; i < 640; ++i) { // 40 MiB
        data.push_back(Bytes(65536, i));
        records.push_back(Store(data.back()));
        ASSERT_NE(records.back(), nullptr) << i;
    }
    std::uint64_t const slab = std::uint64_t(kCacheSlotCost) * kCacheSlotsPerSlab;
    EXPECT_LE(CacheHeldBytes(), room);
    EXPECT_GT(CacheHeldBytes() + 2 * slab, room) << "the cache uses the room it has";
    EXPECT_EQ(CacheHeldBytes(), std::uint64_t(GetCacheStats().mSlots) * kCacheSlotCost);

    // A holder takes more: the cache gives it back, down to its floor, and keeps
    // every record.
    // (It shrinks by whole slabs while a slab or more is too much.)
    projects.Set(40 * kMiB);
    ASSERT_EQ(CacheRoomBytes(), 16 * kMiB);
    FitCacheToShare();
    EXPECT_LT(CacheHeldBytes(), 16 * kMiB + slab);
    for (int i = 0; i < 640; i += 37)
        EXPECT_TRUE(ReadsBack(records[std::size_t(i)], data[std::size_t(i)])) << i;
    EXPECT_LE(CacheHeldBytes(), 16 * kMiB + slab);
}

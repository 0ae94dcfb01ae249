#include "project/intern/cachefile.h"
#include "project/memstat.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

std::vector<char> Bytes(int size, int seed)
{
    std::vector<char> v(static_cast<size_t>(size));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = char((i * 37 + size_t(seed) * 101 + i / 2048) & 0xff);
    return v;
}

class CacheFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHandle = VLOpenCacheFile((mFolder / "cache.tmp").c_str(), 0);
        ASSERT_NE(mHandle, nullptr);
    }
    void TearDown() override { EXPECT_EQ(CloseCacheFile(mHandle), 1); }

    void WriteBlock(int block, int seed)
    {
        std::vector<char> data = Bytes(kCacheBlockSize, seed);
        ASSERT_EQ(mHandle->Write(mHandle, block, data.data(), kCacheBlockSize), 1);
    }
    // Whether block holds the bytes of seed.
    bool Holds(int block, int seed)
    {
        std::vector<char> back(kCacheBlockSize);
        if (!mHandle->Read(mHandle, block, back.data(), kCacheBlockSize))
            return false;
        return back == Bytes(kCacheBlockSize, seed);
    }

    TempFolder mFolder;
    CacheFileHandle* mHandle = nullptr;
};

TEST_F(CacheFileTest, NeighbouringWritesMergeIntoOneRun)
{
    ASSERT_EQ(mHandle->Resize(mHandle, 0, 64), 1);
    WriteBlock(10, 1);
    WriteBlock(11, 2);
    WriteBlock(12, 3);
    WriteBlock(9, 4); // in front of the run
    EXPECT_EQ(mHandle->mNumWrite, 0);
    EXPECT_EQ(mHandle->mCount, 4);
    EXPECT_EQ(mHandle->mFirst, 9);
    // Still buffered: read without touching the file.
    EXPECT_TRUE(Holds(11, 2));
    EXPECT_EQ(mHandle->mNumRead, 0);

    WriteBlock(20, 5); // not a neighbour: the run goes out first
    EXPECT_EQ(mHandle->mNumWrite, 1);
    EXPECT_EQ(mHandle->mWriteHits, 4);
    WriteBlock(40, 6);
    for (int b = 9; b <= 12; ++b)
        EXPECT_TRUE(Holds(b, b == 9 ? 4 : b - 9)) << b;
    EXPECT_TRUE(Holds(20, 5));
    EXPECT_TRUE(Holds(40, 6));
}

// The hidden test entry's statistics: each flush and each file read says where
// the counts stand.
TEST_F(CacheFileTest, StatisticsWhenAskedFor)
{
    ASSERT_EQ(mHandle->Resize(mHandle, 0, 64), 1);
    CaptureStderr();
    WriteBlock(10, 1);
    WriteBlock(30, 2); // flushes block 10
    EXPECT_TRUE(Holds(10, 1));
    EXPECT_EQ(GetCapturedStderr(), "");

    MemStat = 2;
    CaptureStderr();
    WriteBlock(11, 3); // flushes block 30
    mHandle->mWindow = -1;
    EXPECT_TRUE(Holds(10, 1)); // from the file
    MemStat = 0;
    EXPECT_EQ(GetCapturedStderr(), "Num Write 2, Write Hits 2,  Average 1.000000   \n"
                                   "Num Read 2, Read Hits 0,  Average 0.000000   \n");
}

TEST_F(CacheFileTest, LongRunsAscendingAndDescending)
{
    ASSERT_EQ(mHandle->Resize(mHandle, 0, 1024), 1);
    int const flushesBefore = mHandle->mNumWrite;
    // 300 blocks in one call: written 128 at a time.
    std::vector<char> data = Bytes(300 * kCacheBlockSize, 7);
    ASSERT_EQ(mHandle->Write(mHandle, 100, data.data(), int(data.size())), 1);
    EXPECT_EQ(mHandle->mNumWrite - flushesBefore, 2);
    // Descending single blocks: 11 fit in front after a flush, then the run goes out.
    for (int b = 700; b > 680; --b)
        WriteBlock(b, b);
    std::vector<char> back(data.size());
    ASSERT_EQ(mHandle->Read(mHandle, 100, back.data(), int(back.size())), 1);
    EXPECT_EQ(back, data);
    for (int b = 681; b <= 700; ++b)
        EXPECT_TRUE(Holds(b, b)) << b;
}

TEST_F(CacheFileTest, PartialLastBlockRoundTrip)
{
    ASSERT_EQ(mHandle->Resize(mHandle, 0, 16), 1);
    std::vector<char> data = Bytes(5000, 8);
    ASSERT_EQ(mHandle->Write(mHandle, 3, data.data(), 5000), 1);
    WriteBlock(12, 9); // sends the run to the file
    std::vector<char> back(5000);
    ASSERT_EQ(mHandle->Read(mHandle, 3, back.data(), 5000), 1);
    EXPECT_EQ(back, data);
}

TEST_F(CacheFileTest, ReadAheadNeverServesStaleBlocks)
{
    ASSERT_EQ(mHandle->Resize(mHandle, 0, 64), 1);
    for (int b = 0; b < 64; ++b)
        WriteBlock(b, 100 + b);
    WriteBlock(200, 0); // sends blocks 0..63 to the file
    WriteBlock(10, 1);  // and block 200; the new block 10 waits in the buffer
    EXPECT_TRUE(Holds(0, 100));
    EXPECT_EQ(mHandle->mWindow, 0);
    int reads = mHandle->mNumRead;
    EXPECT_TRUE(Holds(5, 105)); // from the read buffer
    EXPECT_EQ(mHandle->mNumRead, reads);

    // The read-ahead covered block 10 while its new bytes waited in the write buffer;
    // after they reach the file, block 10 must read as written.
    WriteBlock(50, 2);
    EXPECT_TRUE(Holds(10, 1));

    // A write near the window drops it: the next read goes to the file.
    EXPECT_TRUE(Holds(20, 120));
    WriteBlock(21, 3);
    EXPECT_EQ(mHandle->mWindow, -1);
    WriteBlock(60, 4);
    EXPECT_TRUE(Holds(21, 3));
    EXPECT_TRUE(Holds(50, 2));
}

TEST_F(CacheFileTest, ReadAheadStopsAtTheEndOfTheFile)
{
    ASSERT_EQ(mHandle->Resize(mHandle, 0, 40), 1);
    WriteBlock(38, 1);
    WriteBlock(1, 2); // sends 38 to the file
    CaptureStderr();
    EXPECT_TRUE(Holds(38, 1));
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(mHandle->mReadCount, 2);

    // A block the file does not have is a failed read.
    std::vector<char> back(kCacheBlockSize);
    CaptureStderr();
    EXPECT_EQ(mHandle->Read(mHandle, 40, back.data(), kCacheBlockSize), 0);
    std::string asked = GetCapturedStderr();
    EXPECT_NE(asked.find("Your disk is probably full."), std::string::npos) << asked;
    EXPECT_EQ(mHandle->mWindow, -1);
}

TEST_F(CacheFileTest, ResizeGrowsTheFile)
{
    EXPECT_EQ(mHandle->Resize(mHandle, 0, 0), 1);
    EXPECT_EQ(mHandle->mFileBlocks, 0);
    ASSERT_EQ(mHandle->Resize(mHandle, 0, 300), 1);
    EXPECT_EQ(mHandle->mFileBlocks, 300);
    std::vector<char> back(kCacheBlockSize);
    EXPECT_EQ(mHandle->Read(mHandle, 299, back.data(), kCacheBlockSize), 1);
    EXPECT_EQ(mHandle->Seek(mHandle, 12), 1);
}

TEST(CacheFile, OpenFailsInAMissingFolderAndNullIsRefused)
{
    TempFolder folder;
    EXPECT_EQ(VLOpenCacheFile((folder / "none/cache.tmp").c_str(), 0), nullptr);
    EXPECT_EQ(VLOpenCacheFile(nullptr, 0), nullptr);
    EXPECT_EQ(CloseCacheFile(nullptr), 0);
}

} // namespace

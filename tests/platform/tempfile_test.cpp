/*
 * Exercises block transfers on temporary files whose folder entry is already gone while the handle
 * is still open. A test makes its own TempFolder, creates a file in it, writes patterned blocks,
 * reads them back by block number and closes the handle. The calls answer 1 for success and 0 for
 * failure, and a failed transfer also puts a question on stderr. That output is therefore captured
 * around calls expected to fail, and checked to be empty where no question may come.
 */
#include "platform/tempfile.h"

#include "../core/filelimit.h"
#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The i / 2048 term tells blocks apart: 131 * 2048 is a multiple of 256, so without it the blocks
// of one pattern would all be equal. With it the blocks of seed 1 start at 7, 8 and 9 and those of
// seed 2 at 14 and 15, so a block read from the wrong place shows.
std::vector<char> Pattern(int blocks, int seed)
{
    std::vector<char> v(size_t(blocks) * kHOSBlockSize);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = char((i * 131 + seed * 7 + i / 2048) & 0xff);
    return v;
}

TEST(TempFile, BlocksRoundTripAndTheNameIsGone)
{
    TempFolder folder;
    std::string name = folder / "scratch.tmp";
    HOSFile* file = HOSCreateTempFile(name.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CountEntries(folder.Path()), 0);

    std::vector<char> data = Pattern(3, 1);
    ASSERT_EQ(HOSFlushTempFile(file, 0, data.data(), 3), 1);
    std::vector<char> more = Pattern(2, 2);
    // Leaves blocks 3 and 4 unwritten, so a transfer must go by its block number and not by where
    // the last one ended.
    ASSERT_EQ(HOSFlushTempFile(file, 5, more.data(), 2), 1);

    std::vector<char> back(data.size());
    ASSERT_EQ(HOSReadTempFileBlock(file, 0, back.data(), 3), 1);
    EXPECT_EQ(back, data);
    std::vector<char> back2(more.size());
    ASSERT_EQ(HOSReadTempFileBlock(file, 5, back2.data(), 2), 1);
    EXPECT_EQ(back2, more);
    // Block 7 is the end of the file, 5 + 2, and seeking there succeeds.
    EXPECT_EQ(HOSSeekTempFile(file, 7), 1);
    HOSCloseTempFile(file);
    EXPECT_EQ(CountEntries(folder.Path()), 0);
}

TEST(TempFile, OffsetsBeyondFourGigabytes)
{
    TempFolder folder;
    HOSFile* file = HOSCreateTempFile((folder / "far").c_str());
    ASSERT_NE(file, nullptr);
    int const far = 3000000; // about 6 GB in: the file stays sparse
    std::vector<char> data = Pattern(1, 3);
    ASSERT_EQ(HOSFlushTempFile(file, far, data.data(), 1), 1);
    std::vector<char> back(data.size());
    ASSERT_EQ(HOSReadTempFileBlock(file, far, back.data(), 1), 1);
    EXPECT_EQ(back, data);
    // Block far mod 2^21 (where a 32-bit offset would land) holds nothing.
    CaptureStderr();
    // 3000000 - 2097152 = 902848. That block lies before the end of the file, so the read succeeds
    // and the hole gives zeros; a truncated offset would have put the pattern here.
    EXPECT_EQ(HOSReadTempFileBlock(file, far % (1 << 21), back.data(), 1), 1);
    GetCapturedStderr();
    EXPECT_EQ(back, std::vector<char>(back.size(), 0));
    HOSCloseTempFile(file);
}

TEST(TempFile, ReadingPastTheEndAsksAndGivesUp)
{
    TempFolder folder;
    HOSFile* file = HOSCreateTempFile((folder / "short").c_str());
    ASSERT_NE(file, nullptr);
    std::vector<char> data = Pattern(3, 4);
    ASSERT_EQ(HOSFlushTempFile(file, 0, data.data(), 3), 1);
    std::vector<char> back(kHOSBlockSize);

    CaptureStderr();
    EXPECT_EQ(HOSReadTempFileBlock(file, 3, back.data(), 1), 0);
    // Block 2 exists and block 3 does not: a transfer that is only partly possible counts as
    // failed.
    EXPECT_EQ(HOSReadTempFileBlock(file, 2, back.data(), 2), 0);
    std::string asked = GetCapturedStderr();
    EXPECT_NE(asked.find("HOSReadTempFileBlockEx ("), std::string::npos) << asked;
    EXPECT_NE(asked.find("Your disk is probably full."), std::string::npos) << asked;
    EXPECT_NE(asked.find("Retry"), std::string::npos) << asked;
    HOSCloseTempFile(file);
}

TEST(TempFile, CountZeroTransfersNothing)
{
    TempFolder folder;
    HOSFile* file = HOSCreateTempFile((folder / "zero").c_str());
    ASSERT_NE(file, nullptr);
    CaptureStderr();
    EXPECT_EQ(HOSFlushTempFile(file, 0, nullptr, 0), 1);
    EXPECT_EQ(HOSReadTempFileBlock(file, 0, nullptr, 0), 1);
    // Block 9 lies past the end of the empty file, yet with a count of zero this is no error and
    // the null buffer is not used.
    EXPECT_EQ(HOSReadTempFileBlockEx(file, 9, nullptr, 0, 2048), 1);
    EXPECT_EQ(GetCapturedStderr(), "");
    // Nothing was written: block 0 does not exist.
    std::vector<char> back(kHOSBlockSize);
    CaptureStderr();
    EXPECT_EQ(HOSReadTempFileBlock(file, 0, back.data(), 1), 0);
    GetCapturedStderr();
    HOSCloseTempFile(file);
}

TEST(TempFile, FirstAttemptNeverReadsPastTheBuffer)
{
    TempFolder folder;
    HOSFile* file = HOSCreateTempFile((folder / "ex").c_str());
    ASSERT_NE(file, nullptr);
    std::vector<char> data = Pattern(4, 5);
    ASSERT_EQ(HOSFlushTempFile(file, 0, data.data(), 4), 1);
    // The 16 extra bytes are guards. The file holds four blocks, so a read longer than the two
    // asked for would find data and overwrite them.
    std::vector<char> back(2 * kHOSBlockSize + 16, char(0x5a));
    EXPECT_EQ(HOSReadTempFileBlockEx(file, 0, back.data(), 2, 4096), 1);
    EXPECT_EQ(std::memcmp(back.data(), data.data(), 2 * kHOSBlockSize), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[2 * kHOSBlockSize + i], char(0x5a));
    HOSCloseTempFile(file);
}

TEST(TempFile, ExistingFileOfTheNameIsLeftAlone)
{
    TempFolder folder;
    folder.WriteFile("taken", "keep me");
    HOSFile* file = HOSCreateTempFile((folder / "taken").c_str());
    ASSERT_NE(file, nullptr);
    std::vector<char> data = Pattern(1, 6);
    ASSERT_EQ(HOSFlushTempFile(file, 0, data.data(), 1), 1);
    HOSCloseTempFile(file);
    EXPECT_EQ(folder.ReadFile("taken"), "keep me");
    EXPECT_EQ(CountEntries(folder.Path()), 1);
}

TEST(TempFile, CreationFailureAnswersNullWithoutAQuestion)
{
    TempFolder folder;
    CaptureStderr();
    EXPECT_EQ(HOSCreateTempFile((folder / "no/such/folder/file").c_str()), nullptr);
    // A null name is answered like a folder that does not exist: null, and nothing on stderr.
    EXPECT_EQ(HOSCreateTempFileEx(nullptr, 0), nullptr);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(TempFile, ReadOnlyHandleCannotWrite)
{
    TempFolder folder;
    HOSFile* file = HOSCreateTempFileEx((folder / "ro").c_str(), 1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CountEntries(folder.Path()), 0);
    std::vector<char> data = Pattern(1, 7);
    CaptureStderr();
    EXPECT_EQ(HOSFlushTempFile(file, 0, data.data(), 1), 0);
    std::string asked = GetCapturedStderr();
    EXPECT_NE(asked.find("HOSFlushTempFile ("), std::string::npos) << asked;
    HOSCloseTempFile(file);
}

TEST(TempFile, FailedWriteAsksWithTheSystemError)
{
    TempFolder folder;
    HOSFile* file = HOSCreateTempFile((folder / "full").c_str());
    ASSERT_NE(file, nullptr);
    std::vector<char> data = Pattern(8, 8);
    std::string asked;
    {
        // The limit holds only within this scope. Blocks 0 to 3 fill the four allowed blocks
        // exactly, while a write of four blocks from block 2 would end at block 6 and fails with
        // EFBIG.
        FileSizeLimit limit(4 * kHOSBlockSize);
        ASSERT_EQ(HOSFlushTempFile(file, 0, data.data(), 4), 1);
        CaptureStderr();
        EXPECT_EQ(HOSFlushTempFile(file, 2, data.data(), 4), 0);
        asked = GetCapturedStderr();
    }
    EXPECT_NE(asked.find("HOSFlushTempFile (" + std::to_string(EFBIG) + ")"), std::string::npos) << asked;
    EXPECT_NE(asked.find(std::strerror(EFBIG)), std::string::npos) << asked;
    // Once the limit is gone the same write succeeds.
    EXPECT_EQ(HOSFlushTempFile(file, 2, data.data(), 4), 1);
    HOSCloseTempFile(file);
}

TEST(TempFile, Buffers)
{
    char* buffer = HOSAllocBufferTempFile(146 * kHOSBlockSize);
    ASSERT_NE(buffer, nullptr);
    // Touches every byte, so the whole size asked for must be writable.
    std::memset(buffer, 1, 146 * kHOSBlockSize);
    HOSFreeBufferTempFile(buffer);
    // A negative size gives null, and null may be handed to the free function.
    EXPECT_EQ(HOSAllocBufferTempFile(-1), nullptr);
    HOSFreeBufferTempFile(nullptr);
}

} // namespace

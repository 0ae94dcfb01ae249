// The FIO file handle: the open modes, seeks and closing.
#include "core/fiofile.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

TEST(FIOFile, ModesChooseHowTheFileOpens)
{
    TempFolder folder;
    std::string const path = folder / "f";
    folder.WriteFile("f", "old contents");

    // Write truncates.
    FIOFile* f = FIOOpenFile(path.c_str(), kFIOWrite | kFIOReadWrite);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(OSSeek(f, 0, 2), 0);
    EXPECT_EQ(OSWrite(f, "abcdef", 6), 6);
    EXPECT_EQ(OSClose(f), 1);
    EXPECT_EQ(folder.ReadFile("f"), "abcdef");

    // Read and write together (2 + 4) both reads and writes, keeping the rest.
    f = FIOOpenFile(path.c_str(), kFIORead | kFIOReadWrite);
    ASSERT_NE(f, nullptr);
    char buffer[4] = {};
    EXPECT_EQ(OSRead(f, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(OSWrite(f, "XY", 2), 2);
    // An unknown whence counts from the start; a seek before it is refused.
    EXPECT_EQ(OSSeek(f, 1, 7), 1);
    EXPECT_EQ(OSSeek(f, -5, 1), -1);
    EXPECT_EQ(OSSeek(f, 0, 1), 1);
    OSClose(f);
    EXPECT_EQ(folder.ReadFile("f"), "abXYef");

    // Read only cannot write; a missing file does not open.
    f = FIOOpenFile(path.c_str(), kFIORead);
    ASSERT_NE(f, nullptr);
    EXPECT_LT(OSWrite(f, "z", 1), 1);
    OSClose(f);
    EXPECT_EQ(FIOOpenFile((folder / "missing").c_str(), kFIORead), nullptr);

    // Removing the name keeps the data reachable through the handle.
    f = FIOOpenFile(path.c_str(), kFIORead | kFIORemoveName);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    EXPECT_EQ(OSRead(f, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abXY");
    OSClose(f);
}

TEST(FIOFile, ErrorTextIsCutToItsBuffer)
{
    errno = ENOENT;
    char small[6];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(FIOError(small, sizeof small), small);
    EXPECT_EQ(std::strlen(small), 5u);
    EXPECT_EQ(std::string(small), std::string(std::strerror(ENOENT)).substr(0, 5));
}

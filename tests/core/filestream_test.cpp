#include "core/error.h"
#include "core/intern/filebasic.h"
#include "core/filememory.h"
#include "core/filesystempath.h"
#include "core/wstring.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

cFileSystemPath PathOf(std::string const& text)
{
    return cFileSystemPath(cWString(text.c_str(), cWString::eUTF8));
}

// Lines read one GetString call at a time until one returns 0.
std::vector<std::string> Lines(std::string const& bytes, int size)
{
    cFileMemory in(reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<long long>(bytes.size()));
    std::vector<std::string> lines;
    std::vector<char> buffer(size > 0 ? size : 1);
    for (int guard = 0; guard < 100; ++guard) {
        int n = in.GetString(buffer.data(), size);
        EXPECT_EQ(n, static_cast<int>(std::strlen(buffer.data())));
        if (n == 0)
            break;
        lines.emplace_back(buffer.data());
    }
    return lines;
}

int OpenDescriptors()
{
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

} // namespace

TEST(FileBase, GetStringSplitsLines)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines(std::string("ab\r\ncd"), 10), (V{"ab\n", "cd"}));
    EXPECT_EQ(Lines("abcd", 3), (V{"ab", "cd"}));
    EXPECT_EQ(Lines("abcd", 1), V{});
    EXPECT_EQ(Lines(std::string("ab\0cd\n", 6), 10), (V{"ab", "cd\n"}));
    EXPECT_EQ(Lines("abc\ndef", 4), (V{"abc", "\n", "def"}));
}

TEST(FileBase, GetStringNeverWritesOutsideItsBuffer)
{
    cFileMemory in(reinterpret_cast<unsigned char const*>("xyz"), 3);
    char buffer[2] = {'#', '#'};
    EXPECT_EQ(in.GetString(buffer, 0), 0);
    EXPECT_EQ(in.GetString(buffer, -5), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(in.GetString(nullptr, 10), 0);
    EXPECT_EQ(in.Tell(), 0);
}

TEST(FileBase, PutStringWritesOneBytePerCharacter)
{
    cFileMemory out;
    EXPECT_EQ(out.PutString(cWString(L"a\xE9\x20AC")), 3);
    out.Close();
    ASSERT_EQ(out.Size(), 3);
    EXPECT_EQ(std::memcmp(out.Data(), "a\xE9 ", 3), 0);
}

TEST(FileMemory, WritesGoThroughPagesAndCloseFlattensThem)
{
    cFileMemory out;
    std::vector<unsigned char> bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    EXPECT_EQ(out.Write(bytes.data(), 5000), 5000);
    EXPECT_EQ(out.Mode(), cFileSystem::kModeWrite);
    EXPECT_TRUE(out.IsOpen());
    EXPECT_EQ(out.Close(), nullptr);
    ASSERT_EQ(out.Size(), 5000);
    EXPECT_EQ(std::memcmp(out.Data(), bytes.data(), 5000), 0);

    // Still writable after Close; the next Close rebuilds the data.
    out.Seek(0, cFileSystem::kSeekStart);
    EXPECT_EQ(out.Write("Z", 1), 1);
    out.Close();
    EXPECT_EQ(out.Data()[0], 'Z');
    EXPECT_EQ(out.Data()[4999], bytes[4999]);
}

TEST(FileMemory, GapsReadAsZeros)
{
    cFileMemory out;
    ASSERT_EQ(out.Write("head", 4), 4);
    out.Seek(9000, cFileSystem::kSeekStart);
    EXPECT_EQ(out.Write("x", 1), 1);
    EXPECT_EQ(out.Size(), 9001);
    out.Close();
    unsigned char const* data = out.Data();
    EXPECT_EQ(std::memcmp(data, "head", 4), 0);
    for (int i = 4; i < 9000; ++i)
        ASSERT_EQ(data[i], 0) << i;
    EXPECT_EQ(data[9000], 'x');

    // Seeking past the end and writing nothing grows the size too.
    cFileMemory grow;
    grow.Seek(10, cFileSystem::kSeekStart);
    EXPECT_EQ(grow.Write(nullptr, 0), 0);
    EXPECT_EQ(grow.Size(), 10);
}

TEST(FileMemory, ReadsTheLatestWritesEvenWithoutClose)
{
    cFileMemory s;
    ASSERT_EQ(s.Write("abc", 3), 3);
    s.Close();
    ASSERT_EQ(s.Write("defgh", 5), 5); // beyond the data built by Close
    s.Seek(0, cFileSystem::kSeekStart);
    char buffer[16] = {};
    EXPECT_EQ(s.Read(buffer, 16), 8);
    EXPECT_STREQ(buffer, "abcdefgh");
    EXPECT_EQ(s.Read(buffer, 16), 0);
}

TEST(FileMemory, OverAGivenBuffer)
{
    unsigned char data[100];
    for (int i = 0; i < 100; ++i)
        data[i] = static_cast<unsigned char>(i);
    {
        cFileMemory in(data, 100);
        EXPECT_EQ(in.Mode(), cFileSystem::kModeRead);
        unsigned char buffer[150];
        EXPECT_EQ(in.Read(buffer, 150), 100);
        EXPECT_EQ(std::memcmp(buffer, data, 100), 0);
        EXPECT_EQ(in.Close(), nullptr);
        EXPECT_EQ(in.Data(), data);
        EXPECT_EQ(in.Size(), 100);
        EXPECT_EQ(in.Write("x", 1), -1);
    }
    EXPECT_EQ(data[99], 99); // the buffer stays its owner's
}

TEST(FileMemory, SeekOrigins)
{
    unsigned char data[10] = {};
    cFileMemory in(data, 10);
    char c;
    struct Case {
        long long offset;
        cFileSystem::eSeek origin;
        long long position;
    } const cases[] = {
        {4, cFileSystem::kSeekStart, 4},
        {3, cFileSystem::kSeekCurrent, 7},
        {0, cFileSystem::kSeekEnd, 10},
        {-2, cFileSystem::kSeekEnd, 8},
        {-9, cFileSystem::kSeekCurrent, 8},                        // before the start: refused
        {5, static_cast<cFileSystem::eSeek>(7), 8},                // unknown origin: nothing
        {20, cFileSystem::kSeekStart, 20},
    };
    for (Case const& k : cases) {
        EXPECT_EQ(in.Seek(k.offset, k.origin), nullptr);
        EXPECT_EQ(in.Tell(), k.position) << k.offset << " from " << k.origin;
    }
    EXPECT_EQ(in.Read(&c, 1), 0);
    in.Seek(0, cFileSystem::kSeekEnd);
    EXPECT_EQ(in.Read(&c, 1), 0);
}

TEST(FileMemory, RefusesWritesFarBeyondAnyMemory)
{
    cFileMemory s;
    s.Seek(1LL << 50, cFileSystem::kSeekStart);
    EXPECT_EQ(s.Write("x", 1), -1);
    EXPECT_EQ(s.Write("x", 0), -1);
    EXPECT_EQ(s.Size(), 0);
    s.Seek(0, cFileSystem::kSeekStart);
    EXPECT_EQ(s.Write("x", -3), 0);
    EXPECT_EQ(s.Size(), 0);
}

class FileBasicTest : public testing::Test {
protected:
    TempFolder mTemp;
};

TEST_F(FileBasicTest, OpenModes)
{
    mTemp.WriteFile("old.txt", "previous contents");
    cFileBasic f;
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Mode(), cFileSystem::kModeClosed);

    // Write empties an existing file.
    ASSERT_EQ(f.OpenWrite(PathOf(mTemp / "old.txt")), nullptr);
    EXPECT_EQ(f.Mode(), cFileSystem::kModeWrite);
    EXPECT_EQ(f.Size(), 0);
    EXPECT_EQ(f.Write("new", 3), 3);
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(mTemp.ReadFile("old.txt"), "new");

    // Read and write keeps the contents, and creates a missing file.
    ASSERT_EQ(f.OpenReadWrite(PathOf(mTemp / "old.txt")), nullptr);
    EXPECT_EQ(f.Mode(), cFileSystem::kModeReadWrite);
    EXPECT_EQ(f.Size(), 3);
    f.Seek(0, cFileSystem::kSeekEnd);
    ASSERT_EQ(f.Write("er", 2), 2);
    f.Close();
    EXPECT_EQ(mTemp.ReadFile("old.txt"), "newer");
    ASSERT_EQ(f.OpenReadWrite(PathOf(mTemp / "made.txt")), nullptr);
    f.Close();
    struct stat st;
    ASSERT_EQ(::stat((mTemp / "made.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u) << "a data file is not made executable";

    ASSERT_EQ(f.OpenRead(PathOf(mTemp / "old.txt")), nullptr);
    EXPECT_EQ(f.Mode(), cFileSystem::kModeRead);
    char buffer[16] = {};
    EXPECT_EQ(f.Read(buffer, 15), 5);
    EXPECT_STREQ(buffer, "newer");
    EXPECT_EQ(f.Read(buffer, 15), 0);
    EXPECT_EQ(f.Write("x", 1), -1);
    EXPECT_EQ(f.Read(buffer, -1), -1);
}

TEST_F(FileBasicTest, FailedOpenReturnsAnError)
{
    cFileBasic f;
    cFileSystemPath missing = PathOf(mTemp / "missing.txt");
    cError* error = f.OpenRead(missing);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->ClassName(), "cFileBase");
    EXPECT_STREQ(error->FunctionName(), "OpenRead");
    EXPECT_STREQ(error->Message(), "Cannot open file");
    cError::Delete(error);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Path(), missing);

    error = f.OpenWrite(PathOf(mTemp / "no/such/folder.txt"));
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "OpenWrite");
    cError::Delete(error);
    error = f.OpenReadWrite(PathOf(mTemp.Path()));
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "OpenReadWrite");
    cError::Delete(error);
}

TEST_F(FileBasicTest, OpeningAgainReleasesTheFirstDescriptor)
{
    mTemp.WriteFile("a", "a");
    mTemp.WriteFile("b", "b");
    cFileBasic f;
    ASSERT_EQ(f.OpenRead(PathOf(mTemp / "a")), nullptr);
    int open = OpenDescriptors();
    ASSERT_EQ(f.OpenRead(PathOf(mTemp / "b")), nullptr);
    EXPECT_EQ(OpenDescriptors(), open);
    char c = 0;
    ASSERT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, 'b');
}

TEST_F(FileBasicTest, SeekTellAndFailedSeek)
{
    mTemp.WriteFile("data", "0123456789");
    cFileBasic f;
    ASSERT_EQ(f.OpenRead(PathOf(mTemp / "data")), nullptr);
    EXPECT_EQ(f.Seek(4, cFileSystem::kSeekStart), nullptr);
    EXPECT_EQ(f.Tell(), 4);
    f.Seek(-1, cFileSystem::kSeekEnd);
    EXPECT_EQ(f.Tell(), 9);

    testing::internal::CaptureStdout();
    EXPECT_EQ(f.Seek(-100, cFileSystem::kSeekCurrent), nullptr);
    EXPECT_EQ(f.Seek(0, static_cast<cFileSystem::eSeek>(5)), nullptr);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("SEEK FAILED : ", 0), 0u) << printed;
    EXPECT_NE(printed.find("SEEK FAILED : ", 1), std::string::npos) << printed;
    EXPECT_EQ(f.Tell(), 9);
}

// The stream keeps its own position: every read, write and seek must leave it
// where the descriptor stands, or a seek to "here" would be skipped wrongly.
TEST_F(FileBasicTest, PositionFollowsReadsWritesAndSeeks)
{
    mTemp.WriteFile("data", "0123456789");
    mTemp.WriteFile("other", "abcdef");
    cFileBasic f;
    ASSERT_EQ(f.OpenReadWrite(PathOf(mTemp / "data")), nullptr);
    char got[8] = {};
    EXPECT_EQ(f.Read(got, 3), 3);
    EXPECT_EQ(f.Tell(), 3);
    EXPECT_EQ(f.Seek(3, cFileSystem::kSeekStart), nullptr);
    EXPECT_EQ(f.Read(got, 2), 2);
    EXPECT_EQ(std::string(got, 2), "34");
    EXPECT_EQ(f.Write("xy", 2), 2);
    EXPECT_EQ(f.Tell(), 7);
    f.Seek(0, cFileSystem::kSeekCurrent);
    EXPECT_EQ(f.Read(got, 8), 3) << "a short read at the end";
    EXPECT_EQ(std::string(got, 3), "789");
    EXPECT_EQ(f.Tell(), 10);
    f.Seek(-5, cFileSystem::kSeekCurrent);
    EXPECT_EQ(f.Read(got, 2), 2);
    EXPECT_EQ(std::string(got, 2), "xy");
    f.Seek(-2, cFileSystem::kSeekEnd);
    EXPECT_EQ(f.Tell(), 8);
    EXPECT_EQ(f.Read(got, 1), 1);
    EXPECT_EQ(got[0], '8');
    // Another file starts at its beginning whatever the last one's position was.
    ASSERT_EQ(f.OpenRead(PathOf(mTemp / "other")), nullptr);
    EXPECT_EQ(f.Tell(), 0);
    f.Seek(9, cFileSystem::kSeekStart);
    f.Seek(1, cFileSystem::kSeekStart);
    EXPECT_EQ(f.Read(got, 2), 2);
    EXPECT_EQ(std::string(got, 2), "bc");
    f.Close();
    EXPECT_EQ(f.Tell(), -1);
    EXPECT_EQ(mTemp.ReadFile("data"), "01234xy789");
}

TEST_F(FileBasicTest, RemoveOnCloseKeepsTheOpenData)
{
    cFileBasic f;
    ASSERT_EQ(f.OpenWrite(PathOf(mTemp / "scratch")), nullptr);
    f.RemoveOnClose();
    EXPECT_FALSE(std::filesystem::exists(mTemp / "scratch"));
    EXPECT_EQ(f.Write("kept", 4), 4);
    f.Seek(0, cFileSystem::kSeekStart);
    char buffer[8] = {};
    EXPECT_EQ(f.Read(buffer, 8), 4);
    EXPECT_STREQ(buffer, "kept");
}

TEST_F(FileBasicTest, TemporaryFilesAreNewAndPrivate)
{
    mTemp.WriteFile("config.ini", "old");
    cFileSystemPath model = PathOf(mTemp / "config.ini");
    cFileBasic a, b;
    ASSERT_EQ(a.OpenTemporary(model), nullptr);
    ASSERT_EQ(b.OpenTemporary(model), nullptr);
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(a.Path().Path(), model.Path());
    std::string name(a.Path().Chars());
    EXPECT_EQ(name.rfind(mTemp / "config.ini.", 0), 0u) << name;
    struct stat st;
    ASSERT_EQ(::stat(a.Path().Chars(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(a.Mode(), cFileSystem::kModeReadWrite);
    EXPECT_EQ(a.Write("new", 3), 3);
    EXPECT_EQ(mTemp.ReadFile("config.ini"), "old");

    cError* error = a.OpenTemporary(PathOf(mTemp / "missing/x"));
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "OpenTemporary");
    cError::Delete(error);
}

/*
 * Runs the default file system object, and the plain listing in nFileUtils, against real entries
 * on disk. googletest builds a new fixture for each test, so a test works in its own TempFolder
 * while mFS refers to the one shared default object. A test lays out its tree with std::filesystem
 * or POSIX calls, acts through mFS or a cFileSystemPath, then mostly checks the result through
 * std::filesystem or TempFolder, so the code being tested is not its own witness.
 */
#include "core/array.h"
#include "core/filebase.h"
#include "core/intern/filesystemos.h"
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/wstring.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps the low byte of each character and does not encode: a wide \xE9 becomes the single byte
// E9, not UTF-8. Good for ASCII names and for messages.
std::string Narrow(cWString const& s)
{
    std::string out;
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

std::vector<std::string> Names(cArray<cWString> const& names)
{
    std::vector<std::string> out;
    for (int i = 0; i < names.Count(); ++i)
        out.push_back(Narrow(names[i]));
    return out;
}

class FileSystemOSTest : public testing::Test {
protected:
    // The joined name is handed over as UTF-8 bytes, the encoding the file names on disk are
    // expected to have.
    cFileSystemPath PathOf(std::string const& relative) const
    {
        return cFileSystemPath(cWString((mTemp / relative).c_str(), cWString::eUTF8));
    }
    cFileSystemPath Root() const { return cFileSystemPath(cWString(mTemp.Path().c_str(), cWString::eUTF8)); }

    cFileSystem& mFS = *cFileSystem::DefaultFileSystem();
    TempFolder mTemp;
};

} // namespace

TEST_F(FileSystemOSTest, EntryTypesSizesAndTimes)
{
    mTemp.WriteFile("file.txt", "12345");
    fs::create_directory(mTemp / "dir");
    ::mkfifo((mTemp / "pipe").c_str(), 0600);

    // The codes run from 0 for nothing there, through 1 for an entry that is neither folder nor
    // regular file (here a FIFO) and 2 for a folder, to 3 for a regular file.
    EXPECT_EQ(PathOf("missing").Type(), 0);
    EXPECT_EQ(PathOf("pipe").Type(), 1);
    EXPECT_EQ(PathOf("dir").Type(), 2);
    EXPECT_EQ(PathOf("file.txt").Type(), 3);
    EXPECT_TRUE(PathOf("dir").IsDirectory());
    EXPECT_FALSE(PathOf("file.txt").IsDirectory());
    EXPECT_TRUE(PathOf("file.txt").Exists());
    EXPECT_FALSE(PathOf("missing").Exists());

    EXPECT_EQ(mFS.Size(PathOf("file.txt")), 5);
    // A missing file has size 0 just like an empty one, so only Exists() or Type() can tell them
    // apart.
    EXPECT_EQ(mFS.Size(PathOf("missing")), 0);

    // UTIME_OMIT leaves the access time alone and only the modification time is set. A moment in
    // mid-November is far from New Year, so "%Y" gives 2023 in whatever time zone the test runs.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}}; // 2023-11-14 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, (mTemp / "file.txt").c_str(), times, 0), 0);
    // Exact comparison is sound: a whole number of seconds of this size fits a double without
    // rounding.
    EXPECT_EQ(mFS.LastChange(PathOf("file.txt")), 1700000000.0);
    EXPECT_EQ(mFS.LastChange(PathOf("missing")), 0.0);
    EXPECT_EQ(Narrow(mFS.TimeString(PathOf("file.txt"), "%Y")), "2023");
    EXPECT_EQ(mFS.TimeString(PathOf("missing"), "%Y").Length(), 0);
}

TEST_F(FileSystemOSTest, DirectoryIsSortedAndFiltered)
{
    for (char const* name : {"b.txt", "a.txt", ".hidden", "C.txt"})
        mTemp.WriteFile(name, "x");
    fs::create_directory(mTemp / "sub");
    fs::create_directory(mTemp / ".git");

    cArray<cWString> names;
    // This entry must be gone after the first listing, since mFS.Directory replaces what the array
    // holds.
    names.Append(cWString(L"stale"));
    // The content bits take entries away: 2 and 4 each drop names that begin with a dot, 8 drops
    // folders, and 0 or 1 drop nothing. They combine, so 1 | 2 | 8 loses .git, .hidden and sub and
    // leaves three names. The order is by character code, '.' before 'C' before 'a', and is
    // expected even though kSortNone is passed.
    struct Case {
        int content;
        std::vector<std::string> expected;
    } const cases[] = {
        {0, {".git", ".hidden", "C.txt", "a.txt", "b.txt", "sub"}},
        {1, {".git", ".hidden", "C.txt", "a.txt", "b.txt", "sub"}},
        {2, {"C.txt", "a.txt", "b.txt", "sub"}},
        {4, {"C.txt", "a.txt", "b.txt", "sub"}},
        {8, {".hidden", "C.txt", "a.txt", "b.txt"}},
        {1 | 2 | 8, {"C.txt", "a.txt", "b.txt"}},
    };
    for (Case const& c : cases) {
        EXPECT_TRUE(mFS.Directory(Root(), names, cFileSystem::kSortNone,
                                  static_cast<cFileSystem::eContent>(c.content)));
        EXPECT_EQ(Names(names), c.expected) << "content " << c.content;
    }
    // Failure empties the array too: it still held the three names of the last case.
    EXPECT_FALSE(mFS.Directory(PathOf("missing"), names, cFileSystem::kSortName, cFileSystem::kContentAll));
    EXPECT_EQ(names.Count(), 0);

    // The plain listing appends to what the array holds.
    cArray<cWString> appended;
    appended.Append(cWString(L"first"));
    // An empty folder lists successfully and adds nothing, not even "." or "..". Only after sub/z
    // is written does the second call add a name.
    EXPECT_TRUE(nOS::nFileUtils::Directory(PathOf("sub"), appended));
    mTemp.WriteFile("sub/z", "");
    EXPECT_TRUE(nOS::nFileUtils::Directory(PathOf("sub"), appended));
    EXPECT_EQ(Names(appended), (std::vector<std::string>{"first", "z"}));
    EXPECT_FALSE(nOS::nFileUtils::Directory(PathOf("a.txt"), appended));
}

TEST_F(FileSystemOSTest, NamesCrossTheSystemAsUtf8)
{
    // The dot ends the hex escape; a hex digit in its place would be read as part of the
    // character.
    cFileSystemPath p = Root() + cWString(L"caf\xE9.txt");
    EXPECT_TRUE(mFS.CreateFile(p, 0, 0644));
    // Looking for the exact bytes C3 A9 on disk catches an encoding error that writing and listing
    // might both make and so cancel out.
    EXPECT_TRUE(fs::exists(mTemp / "caf\xC3\xA9.txt"));
    cArray<cWString> names;
    ASSERT_TRUE(mFS.Directory(Root(), names, cFileSystem::kSortNone, cFileSystem::kContentAll));
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(Compare(names[0], L"caf\xE9.txt"), 0);
}

TEST_F(FileSystemOSTest, RemoveTreeStaysInsideIt)
{
    fs::create_directories(mTemp / "tree/a/b");
    mTemp.WriteFile("tree/top.txt", "t");
    mTemp.WriteFile("tree/a/b/deep.txt", "d");
    fs::create_directory(mTemp / "outside");
    mTemp.WriteFile("outside/keep.txt", "k");
    // Both links lead out of the tree, one to a folder and one to a file. A removal that followed
    // either would destroy outside/keep.txt.
    fs::create_directory_symlink(mTemp / "outside", mTemp / "tree/a/link");
    fs::create_symlink(mTemp / "outside/keep.txt", mTemp / "tree/filelink");

    EXPECT_TRUE(PathOf("tree").Remove());
    // symlink_status looks at the entry itself. Plain fs::exists follows links and would report a
    // dangling link as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(mTemp / "tree")));
    EXPECT_EQ(mTemp.ReadFile("outside/keep.txt"), "k");

    // A link given itself is removed, not what it points to.
    fs::create_directory_symlink(mTemp / "outside", mTemp / "toplink");
    EXPECT_TRUE(PathOf("toplink").Remove());
    EXPECT_FALSE(fs::exists(fs::symlink_status(mTemp / "toplink")));
    EXPECT_EQ(mTemp.ReadFile("outside/keep.txt"), "k");

    // Removing what is not there counts as success, because the wanted state already holds.
    EXPECT_TRUE(PathOf("missing").Remove());
    mTemp.WriteFile("single", "s");
    EXPECT_TRUE(mFS.Remove(PathOf("single")));
    EXPECT_FALSE(fs::exists(mTemp / "single"));
}

TEST_F(FileSystemOSTest, RemoveReportsWhatItCouldNotRemove)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    fs::create_directories(mTemp / "locked/inner");
    mTemp.WriteFile("locked/inner/f", "f");
    ::chmod((mTemp / "locked/inner").c_str(), 0500);
    // Mode 0500 lets inner be listed but not changed, and deleting f needs write permission on the
    // folder that holds it. The failure deep down must reach the result of the top call. The mode
    // is restored below because f could not be deleted before that.
    EXPECT_FALSE(PathOf("locked").Remove());
    EXPECT_TRUE(fs::exists(mTemp / "locked/inner/f"));
    ::chmod((mTemp / "locked/inner").c_str(), 0700);
}

TEST_F(FileSystemOSTest, CopyTree)
{
    fs::create_directories(mTemp / "src/a/b");
    mTemp.WriteFile("src/top.txt", "top");
    mTemp.WriteFile("src/a/b/deep.bin", std::string(10000, 'q'));
    ::chmod((mTemp / "src/top.txt").c_str(), 0640);
    fs::create_directory(mTemp / "outside");
    mTemp.WriteFile("outside/secret", "s");
    fs::create_directory_symlink(mTemp / "outside", mTemp / "src/link");

    EXPECT_TRUE(mFS.Copy(PathOf("src"), PathOf("dst")));
    EXPECT_EQ(mTemp.ReadFile("dst/top.txt"), "top");
    EXPECT_EQ(mTemp.ReadFile("dst/a/b/deep.bin"), std::string(10000, 'q'));
    // The source mode 0640 has to be carried over: a file newly created with 0666 under the common
    // umask 022 would end up as 0644. The mask leaves the set-id and sticky bits out of the
    // comparison.
    EXPECT_EQ(fs::status(mTemp / "dst/top.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(fs::symlink_status(mTemp / "dst/link"))) << "links in the tree are not followed";

    // A single file, and a missing source (nothing to copy).
    EXPECT_TRUE(mFS.Copy(PathOf("src/top.txt"), PathOf("one.txt")));
    EXPECT_EQ(mTemp.ReadFile("one.txt"), "top");
    // True therefore does not prove that the destination exists; a caller that needs the source
    // must check for it first.
    EXPECT_TRUE(mFS.Copy(PathOf("missing"), PathOf("nothing")));
    EXPECT_FALSE(fs::exists(mTemp / "nothing"));
}

TEST_F(FileSystemOSTest, CopyReportsFailures)
{
    mTemp.WriteFile("file", "data");
    fs::create_directory(mTemp / "dir");
    mTemp.WriteFile("dir/x", "x");
    // Into a folder that does not exist.
    EXPECT_FALSE(mFS.Copy(PathOf("file"), PathOf("no/such/file")));
    // Copy does not create missing parents of the destination, for a folder as little as for a
    // file.
    EXPECT_FALSE(mFS.Copy(PathOf("dir"), PathOf("no/such/dir")));
    // Onto itself: refused, and the file keeps its data.
    EXPECT_FALSE(mFS.Copy(PathOf("file"), PathOf("file")));
    // Opening the destination for truncation before noticing that both names are the same file
    // would have emptied the source.
    EXPECT_EQ(mTemp.ReadFile("file"), "data");
    // A folder into itself ends.
    EXPECT_TRUE(mFS.Copy(PathOf("dir"), PathOf("dir/copy")));
    // The destination lies inside the folder being read, so it could turn up as one more entry to
    // copy. It must be left out, or each level would create another below it.
    EXPECT_EQ(mTemp.ReadFile("dir/copy/x"), "x");
    EXPECT_FALSE(fs::exists(mTemp / "dir/copy/copy"));
}

TEST_F(FileSystemOSTest, MkDirReportsTheResult)
{
    // True as second argument creates the missing parents x and x/y as well. With false, as for
    // p/q below, a missing parent is a failure and nothing is created.
    EXPECT_TRUE(mFS.MkDir(PathOf("x/y/z"), true, 0777));
    EXPECT_TRUE(fs::is_directory(mTemp / "x/y/z"));
    EXPECT_TRUE(mFS.MkDir(PathOf("x/y/z"), true, 0777)) << "an existing folder is there";
    EXPECT_FALSE(mFS.MkDir(PathOf("p/q"), false, 0777));
    EXPECT_FALSE(fs::exists(mTemp / "p"));
    mTemp.WriteFile("plain", "");
    // A name already taken satisfies MkDir only if it is a folder; a regular file fails, both as
    // the target and as a parent.
    EXPECT_FALSE(mFS.MkDir(PathOf("plain"), false, 0777));
    EXPECT_FALSE(mFS.MkDir(PathOf("plain/sub"), true, 0777));
    // 0700 is compared exactly because the usual umask clears only group and other bits. The 0777
    // calls are not compared, as their result depends on the umask.
    EXPECT_TRUE(mFS.MkDir(PathOf("bits"), false, 0700));
    EXPECT_EQ(fs::status(mTemp / "bits").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(FileSystemOSTest, CreateFileAndMove)
{
    EXPECT_TRUE(mFS.CreateFile(PathOf("new"), 0, 0600));
    EXPECT_TRUE(fs::is_regular_file(mTemp / "new"));
    EXPECT_FALSE(mFS.CreateFile(PathOf("new"), 0, 0600)) << "never an existing file";
    // The link's target does not exist, so a check that follows links would find the name free and
    // then create the file at the target.
    fs::create_symlink(mTemp / "target", mTemp / "dangling");
    EXPECT_FALSE(mFS.CreateFile(PathOf("dangling"), 0, 0600)) << "never through a link";
    EXPECT_FALSE(fs::exists(mTemp / "target"));
    // A negative second argument is refused, and no file may be left behind.
    EXPECT_FALSE(mFS.CreateFile(PathOf("negative"), -1, 0600));
    EXPECT_FALSE(fs::exists(mTemp / "negative"));

    EXPECT_TRUE(mFS.Move(PathOf("new"), PathOf("moved")));
    EXPECT_TRUE(fs::exists(mTemp / "moved"));
    // After the first move "new" is gone. Unlike Copy and Remove, Move fails on a missing source.
    EXPECT_FALSE(mFS.Move(PathOf("new"), PathOf("again")));
}

TEST_F(FileSystemOSTest, OpenStreams)
{
    // The caller owns the returned stream and deletes it. The contents are read back only after
    // the delete, when the bytes must have reached the file.
    cFileBase* out = mFS.Open(PathOf("f"), cFileSystem::kModeWrite);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Mode(), cFileSystem::kModeWrite);
    EXPECT_EQ(out->Write("abc", 3), 3);
    delete out;
    EXPECT_EQ(mTemp.ReadFile("f"), "abc");

    cFileBase* in = mFS.Open(PathOf("f"), cFileSystem::kModeRead);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->Size(), 3);
    delete in;

    // "g" does not exist yet: read-write mode creates it, whereas read mode returns null for a
    // missing file.
    cFileBase* both = mFS.Open(PathOf("g"), cFileSystem::kModeReadWrite);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Mode(), cFileSystem::kModeReadWrite);
    delete both;

    EXPECT_EQ(mFS.Open(PathOf("missing"), cFileSystem::kModeRead), nullptr);
    // Closed mode still yields an object, so a non-null result does not mean an open stream.
    cFileBase* idle = mFS.Open(PathOf("f"), cFileSystem::kModeClosed);
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->IsOpen());
    delete idle;
}

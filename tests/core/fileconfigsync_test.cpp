// Saves reach the disk with their folder: the test program stands in for fsync
// to see which files and folders are flushed.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"

#include "tempfolder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::mutex sgSyncedLock;
std::vector<struct stat> sgSynced; // what each fsync flushed

} // namespace

extern "C" int fsync(int fd)
{
    using tFsync = int (*)(int);
    static tFsync const real = reinterpret_cast<tFsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        std::lock_guard<std::mutex> guard(sgSyncedLock);
        sgSynced.push_back(st);
    }
    return real ? real(fd) : 0;
}

TEST(FileConfigSync, SaveFlushesTheFileAndThenItsFolder)
{
    TempFolder folder;
    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0755), 0);
    folder.WriteFile("sub/prefs.ini", "[Main]\nold=1\n");
    struct stat dir;
    ASSERT_EQ(::stat((folder / "sub").c_str(), &dir), 0);
    {
        std::lock_guard<std::mutex> guard(sgSyncedLock);
        sgSynced.clear();
    }
    cFileConfig config(cFileSystemPath(cWString((folder / "sub/prefs.ini").c_str(), cWString::eUTF8)));
    config.Set(L"Main", L"new", 2);
    cError* error = config.SaveFile();
    EXPECT_EQ(error, nullptr);
    cError::Delete(error);

    struct stat file;
    ASSERT_EQ(::stat((folder / "sub/prefs.ini").c_str(), &file), 0);
    std::lock_guard<std::mutex> guard(sgSyncedLock);
    int fileAt = -1, folderAt = -1;
    for (int i = 0; i < int(sgSynced.size()); ++i) {
        struct stat const& s = sgSynced[std::size_t(i)];
        if (s.st_dev == file.st_dev && s.st_ino == file.st_ino)
            fileAt = i;
        if (s.st_dev == dir.st_dev && s.st_ino == dir.st_ino && S_ISDIR(s.st_mode))
            folderAt = i;
    }
    EXPECT_GE(fileAt, 0) << "the new file is flushed";
    EXPECT_GT(folderAt, fileAt) << "then the folder that holds the rename";
}

#include "core/safesave.h"

#include "core/savebreak.h"
#include "core/savefailure.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The process's file-creation mask, read without changing it.
mode_t CurrentUmask()
{
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof(line), status)) {
            unsigned value;
            // The kernel writes the mask in octal.
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

// The folder that holds path.
std::string FolderOf(std::string const& path)
{
    std::string::size_type const slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes the folder that holds path, so that a rename in it is kept.
void SyncFolderOf(std::string const& path)
{
    int const fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

constexpr char kSaveMark[] = ".velmora-save-";
constexpr std::size_t kMarkLength = sizeof(kSaveMark) - 1;
constexpr std::size_t kRandomChars = 6;
// Tries at making the temporary file when a cleaner of leftovers took it meanwhile.
constexpr int kCreateTries = 8;

bool IsRandomChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether the name is one of a save's temporary files: "<name>.velmora-save-"
// and mkstemp's six characters.
bool IsSaveTempName(std::string const& name)
{
    if (name.size() <= kMarkLength + kRandomChars)
        return false;
    std::size_t const mark = name.size() - kRandomChars - kMarkLength;
    if (name.compare(mark, kMarkLength, kSaveMark) != 0)
        return false;
    for (std::size_t i = name.size() - kRandomChars; i < name.size(); ++i)
        if (!IsRandomChar(name[i]))
            return false;
    return true;
}

// Removes from the folder of path the temporary files that saves killed before
// their end left there, whatever file they were for: regular files of this user,
// named as the program names them, whose lock no save holds (a save holds it
// from the file's making to its rename, so a live one's is never taken).
void RemoveSaveLeftovers(std::string const& path)
{
    int const dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (dirent* entry = ::readdir(dir)) {
        std::string const name = entry->d_name;
        if (!IsSaveTempName(name))
            continue;
        int const fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        struct stat now;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dirFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            now.st_ino == st.st_ino && now.st_dev == st.st_dev)
            ::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Whether the descriptor is still the file of that name (a cleaner of another
// save may have taken it before its lock was held).
bool StillNamed(int fd, std::string const& name)
{
    struct stat mine;
    struct stat named;
    return ::fstat(fd, &mine) == 0 && ::lstat(name.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
           mine.st_dev == named.st_dev;
}

} // namespace

bool ResolveSaveTarget(std::string& path)
{
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    // A symbolic link is followed, so the file it names is replaced.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
    }
    return SaveTargetReplaceable(path.c_str());
}

bool SaveTargetReplaceable(char const* path)
{
    struct stat st;
    if (::lstat(path, &st) != 0)
        return errno == ENOENT;
    // A file is replaced only where it could be written itself (EACCES, EROFS).
    if (S_ISREG(st.st_mode))
        return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
    // A link that names nothing is replaced itself, as a missing name would be.
    if (S_ISLNK(st.st_mode) && ::stat(path, &st) != 0 && errno == ENOENT)
        return true;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
    return false;
}

bool SaveStemAllowed(char const* name)
{
    struct stat st;
    if (!name || ::stat(name, &st) != 0 || S_ISREG(st.st_mode))
        return true;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
    return false;
}

std::string SaveTempPattern(std::string const& path)
{
    return path + kSaveMark + std::string(kRandomChars, 'X');
}

int CreateSaveTemp(std::string& path, std::string& temp)
{
    if (!ResolveSaveTarget(path))
        return -1;
    RemoveSaveLeftovers(path);
    // Between its making and its lock, another save's cleaner may take the new
    // file for a leftover: then it is made again.
    for (int tries = 0;; ++tries) {
        std::string name = SaveTempPattern(path);
        int const fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        bool const locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (locked && StillNamed(fd, name)) {
            temp = name;
            return fd;
        }
        int const err = locked ? ENOENT : errno;
        ::close(fd);
        if (!locked)
            ::unlink(name.c_str());
        if (tries + 1 >= kCreateTries) {
            errno = err;
            return -1;
        }
    }
}

cSafeSave::cSafeSave(std::size_t bufferSize, eBreak onBreak) : mOnBreak(onBreak), mBuffer(bufferSize ? bufferSize : 1) {}

cSafeSave::~cSafeSave()
{
    Abandon();
}

bool cSafeSave::Create(char const* path)
{
    Abandon();
    mFailed = false;
    mStopped = false;
    mWhy = eSaveBreak::kNone;
    mUserStops = UserStopApplies();
    mHadFile = false;
    mTold = false;
    mFill = 0;
    mWritten = 0;
    mGiven = path ? path : "";
    if (!path || !*path) {
        Fail(ENOENT);
        return false;
    }
    mPath = path;
    mFd = CreateSaveTemp(mPath, mTemp);
    if (mFd < 0) {
        Fail(errno);
        return false;
    }
    struct stat st;
    mHadFile = ::stat(mPath.c_str(), &st) == 0;
    // The permissions a newly created file gets (0666 under the umask), or the old file's.
    mode_t const bits = mHadFile ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(mFd, bits) != 0) {
        int const err = errno;
        Abandon();
        Fail(err);
        return false;
    }
    return true;
}

void cSafeSave::Fail(int err)
{
    mFailed = true;
    if (mOnBreak == kStopsOnBreak && !mStopped && !mTold) {
        mTold = true;
        WarnSaveFailed(mGiven.c_str(), err);
    }
    errno = err;
}

void cSafeSave::PollBreak()
{
    if (mFd < 0 || mFailed)
        return;
    mWhy = SaveBreakNow(mUserStops);
    if (mWhy == eSaveBreak::kNone)
        return;
    mStopped = true;
    mFailed = true;
    errno = ECANCELED;
}

bool cSafeSave::Flush()
{
    Continue();
    if (mFd < 0 || mFailed) {
        if (!mFailed)
            errno = EBADF;
        mFailed = true;
        return false;
    }
    std::size_t done = 0;
    while (done < mFill) {
        ssize_t const n = ::write(mFd, mBuffer.data() + done, mFill - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(n == 0 ? ENOSPC : errno);
            return false;
        }
        done += std::size_t(n);
    }
    mWritten += mFill;
    mFill = 0;
    return true;
}

bool cSafeSave::Patch(std::uint64_t offset, void const* data, std::size_t n)
{
    if (!Continue())
        return false;
    if (offset + n > Tell()) {
        errno = EINVAL;
        mFailed = true;
        return false;
    }
    if (!Flush())
        return false;
    auto const* p = static_cast<std::uint8_t const*>(data);
    while (n > 0) {
        ssize_t const w = ::pwrite(mFd, p, n, off_t(offset));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            Fail(w == 0 ? ENOSPC : errno);
            return false;
        }
        p += w;
        offset += std::uint64_t(w);
        n -= std::size_t(w);
    }
    return true;
}

bool cSafeSave::Write(void const* data, std::size_t n)
{
    if (!Continue())
        return false;
    auto const* p = static_cast<std::uint8_t const*>(data);
    while (n > 0) {
        if (mFill == mBuffer.size() && !Flush())
            return false;
        std::size_t const take = n < mBuffer.size() - mFill ? n : mBuffer.size() - mFill;
        std::memcpy(mBuffer.data() + mFill, p, take);
        mFill += take;
        p += take;
        n -= take;
    }
    return !mFailed;
}

bool cSafeSave::Commit()
{
    if (!Flush()) {
        int const err = errno;
        Abandon();
        errno = err;
        return false;
    }
    int const fd = mFd;
    mFd = -1;
    // A second descriptor keeps the lock (it marks a save in progress) past the close
    // that is checked, until the rename is done.
    int const lock = ::dup(fd);
    bool const synced = ::fsync(fd) == 0;
    int const syncErr = errno;
    bool const closed = ::close(fd) == 0;
    // What became of the target meanwhile is checked again: only a file is replaced.
    bool const ok = lock >= 0 && closed && synced && SaveTargetReplaceable(mPath.c_str()) &&
                    std::rename(mTemp.c_str(), mPath.c_str()) == 0;
    int const err = !synced ? syncErr : errno;
    if (lock >= 0)
        ::close(lock);
    if (!ok) {
        ::unlink(mTemp.c_str());
        mTemp.clear();
        Fail(err);
        return false;
    }
    mTemp.clear();
    // The rename itself reaches the disk only with its folder.
    SyncFolderOf(mPath);
    return true;
}

void cSafeSave::Abandon()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTemp.empty()) {
        ::unlink(mTemp.c_str());
        mTemp.clear();
        if (mStopped)
            WarnSaveStopped(mWhy, mHadFile);
    }
}

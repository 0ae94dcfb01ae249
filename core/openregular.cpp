#include "core/openregular.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local mode_t tRefusedKind = 0;
std::atomic<void (*)(char const*)> sgOpenedHook{nullptr};
// The file a cReadOpenedFile of this thread stands for.
thread_local char const* tOncePath = nullptr;
thread_local int tOnceFd = -1;

// A refusal for what stands at the name: errno and the kind kept for the message.
int Refuse(mode_t kind)
{
    tRefusedKind = kind;
    errno = kind == S_IFDIR ? EISDIR : kNotARegularFile;
    return -1;
}

} // namespace

int OpenRegularFile(char const* path, int flags, int bits)
{
    tRefusedKind = 0;
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    // The name of a file already open on this thread, read again: the same file,
    // through its descriptor, with an offset of its own.
    char again[40];
    char const* at = path;
    if (tOncePath && tOnceFd >= 0 && (flags & O_ACCMODE) == O_RDONLY && !(flags & (O_CREAT | O_TRUNC))
        && std::strcmp(path, tOncePath) == 0) {
        std::snprintf(again, sizeof again, "/proc/self/fd/%d", tOnceFd);
        at = again;
    }
    int fd;
    do
        fd = ::open(at, flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(bits));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        int const err = errno;
        // A folder opened for writing, a FIFO opened for writing without a reader,
        // a socket: the open itself fails. What stands there is named for the
        // message only; nothing was opened.
        if (err == EISDIR)
            return Refuse(S_IFDIR);
        if (err == ENXIO || err == ENODEV || err == ENOTSUP) {
            struct stat st;
            if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode))
                return Refuse(st.st_mode & S_IFMT);
        }
        errno = err;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int const err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(st.st_mode & S_IFMT);
    }
    if (!(flags & O_NONBLOCK)) {
        int const now = ::fcntl(fd, F_GETFL);
        if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
            int const err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
    }
    if (auto hook = sgOpenedHook.load(std::memory_order_acquire))
        hook(path);
    return fd;
}

std::FILE* FOpenRegularFile(char const* path, char const* mode)
{
    if (!mode || !*mode) {
        errno = EINVAL;
        return nullptr;
    }
    bool const plus = std::strchr(mode, '+') != nullptr;
    int flags;
    switch (mode[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    int const fd = OpenRegularFile(path, flags);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        int const err = errno;
        ::close(fd);
        errno = err;
    }
    return file;
}

mode_t RefusedFileKind()
{
    return tRefusedKind;
}

bool ReadableFile(char const* path)
{
    int const fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool NotAReadableFile(char const* path)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0)
        return false;
    return !ReadableFile(path);
}

void SetOpenedRegularFileHook(void (*hook)(char const* path))
{
    sgOpenedHook.store(hook, std::memory_order_release);
}

cReadOpenedFile::cReadOpenedFile(char const* path, int fd)
    : mPath(tOncePath), mFd(tOnceFd)
{
    tOncePath = path;
    tOnceFd = fd;
}

cReadOpenedFile::~cReadOpenedFile()
{
    tOncePath = mPath;
    tOnceFd = mFd;
}

#include "core/openregular.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(char const* path, int flags, int bits)
{
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    int fd;
    do
        fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(bits));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A FIFO opened for writing without a reader, a folder opened for writing,
        // a file this process may not open.
        if (errno == ENXIO || errno == EISDIR || errno == EACCES || errno == EPERM)
            errno = ENOENT;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENOENT;
        return -1;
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

bool IsRegularFile(char const* path)
{
    struct stat st;
    return path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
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
    return path && ::stat(path, &st) == 0 && !ReadableFile(path);
}

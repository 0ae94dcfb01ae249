// Opening a file by name without waiting on what is not a file: the open itself
// never blocks (a FIFO without a writer, a device), the kind is checked on the
// open descriptor, and only a regular file is kept. A caller that goes on
// reading hands that descriptor on (or "/proc/self/fd/N" where a library wants a
// name) and never opens the name again, so that the file checked is the file read.
//
// A refusal says what is true (errno):
//   ENOENT, ENOTDIR   nothing stands at the name;
//   EACCES, EPERM     this process may not open it;
//   EISDIR            a folder;
//   kNotARegularFile  a FIFO, device or socket: RefusedFileKind() tells which;
//   others            as open(2) gives them (ELOOP for a looping link ...).
// core/warnfile.h turns these into the message the user reads.
#pragma once

#include <cerrno>
#include <cstdio>
#include <sys/types.h>

// errno when what stands at the name is a FIFO, device or socket. Linux has no
// error of its own for "not a regular file": this one reads sensibly where a
// caller shows the system's text ("Operation not supported"), and
// RefusedFileKind() tells it apart from the same error raised otherwise.
inline constexpr int kNotARegularFile = ENOTSUP;

// open(2) of path with flags (O_RDONLY, O_RDWR, O_WRONLY | O_CREAT ...) and bits
// for a file it creates, close-on-exec; the descriptor (of a regular file), which
// blocks as usual unless flags hold O_NONBLOCK, or -1 with errno set as above.
int OpenRegularFile(char const* path, int flags, int bits = 0666);

// The same as a stdio stream; mode as fopen's ("r", "rb", "r+", "w", "a" ...).
std::FILE* FOpenRegularFile(char const* path, char const* mode);

// The kind (S_IFDIR, S_IFIFO, S_IFCHR, S_IFBLK, S_IFSOCK) of what the calling
// thread's last OpenRegularFile refused for being no regular file; 0 when that
// open succeeded or failed for another reason.
mode_t RefusedFileKind();

// Whether path names a regular file this process can open for reading; the
// test never waits. False leaves errno (and RefusedFileKind) as the open left them.
bool ReadableFile(char const* path);

// Whether something stands at path that cannot be read as a file: a folder,
// FIFO, device, socket, or a file this process may not read (a missing name is
// not). A loader that reads a missing file as an empty one refuses these before
// touching what it holds, so that what was loaded before stays. True leaves
// errno as ReadableFile does.
bool NotAReadableFile(char const* path);

// While one lives on a thread, OpenRegularFile on this thread reads the name
// given (read-only) from the regular file already open at fd rather than opening
// the name again: a step that checks a file and then hands its name to readers
// that open it themselves has them read the file it checked.
class cReadOpenedFile {
public:
    cReadOpenedFile(char const* path, int fd);
    ~cReadOpenedFile();
    cReadOpenedFile(cReadOpenedFile const&) = delete;
    cReadOpenedFile& operator=(cReadOpenedFile const&) = delete;

private:
    char const* mPath;
    int mFd;
};

// For tests: a function called with the name once OpenRegularFile has opened and
// checked it, before the descriptor is handed back (null: none). A test changes
// what the name stands for there, to show that the file read is the one checked.
void SetOpenedRegularFileHook(void (*hook)(char const* path));

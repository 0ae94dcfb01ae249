/*
 * Implements scratch files on descriptors whose names are already removed. Each transfer is
 * described in the handle itself: SetRequest or TransferAt fills in position, buffer and length,
 * and MoveBytes carries it out and counts the bytes. The block functions add a size limit through
 * Transfer and the retry question through HOSError, while the byte-addressed ones only report
 * errno. Because the request lives in the handle, one handle must not serve two transfers at once.
 */
#include "platform/tempfile.h"

#include "core/localstring.h"
#include "core/warn.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

struct HOSFile {
    int mDescriptor = -1;
    // The last transfer: byte offset from the start of the file, buffer, bytes
    // asked for and bytes moved.
    long long mPosition = 0;
    // Borrowed from the caller for the transfer; never freed here.
    char* mBuffer = nullptr;
    long long mRequested = 0;
    long long mTransferred = 0;
};

namespace {

// Positioned transfer of the handle's request, going on after partial transfers.
// True when every byte moved; otherwise errno tells why (ENODATA: end of file).
bool MoveBytes(HOSFile* file, bool write)
{
    file->mTransferred = 0;
    while (file->mTransferred < file->mRequested) {
        // After a partial transfer the rest is asked for: of 8192 bytes with 4096 moved, the next
        // call covers the last 4096, at position + 4096.
        size_t left = size_t(file->mRequested - file->mTransferred);
        off_t at = off_t(file->mPosition + file->mTransferred);
        ssize_t n = write ? pwrite(file->mDescriptor, file->mBuffer + file->mTransferred, left, at)
                          : pread(file->mDescriptor, file->mBuffer + file->mTransferred, left, at);
        if (n < 0) {
            // An interrupted call moved nothing and is simply repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        // A call that moves nothing sets no errno of its own, and repeating it could loop forever,
        // so it ends here with a reason the callers can report.
        if (n == 0) {
            errno = write ? ENOSPC : ENODATA;
            return false;
        }
        file->mTransferred += n;
    }
    return true;
}

// The same for a request of at most INT_MAX bytes.
bool Transfer(HOSFile* file, bool write)
{
    // The largest request that passes is 1048575 blocks; one more makes 2147483648 bytes.
    if (file->mRequested > INT_MAX) {
        file->mTransferred = 0;
        errno = EFBIG;
        return false;
    }
    return MoveBytes(file, write);
}

void SetRequest(HOSFile* file, int block, char* buffer, long long bytes)
{
    // Widened before the multiplication, since block 1048576 already overflows an int.
    file->mPosition = (long long)block * kHOSBlockSize;
    file->mBuffer = buffer;
    file->mRequested = bytes;
}

} // namespace

bool HOSError(char const* operation)
{
    // Saved first, because the calls below may change errno.
    int error = errno;
    char message[1024];
    std::snprintf(message, sizeof message, "%s (%d) : \n%s\n\nYour disk is probably full.\n",
                  operation ? operation : "", error, std::strerror(error));
    char const* giveUp = GetLocalString(1006);
    return HDemande(message, "Retry", giveUp && giveUp[0] ? giveUp : nullptr);
}

HOSFile* HOSCreateTempFile(char const* name)
{
    return HOSCreateTempFileEx(name, 0);
}

HOSFile* HOSCreateTempFileEx(char const* name, int readOnly)
{
    if (!name)
        return nullptr;
    // Each retry starts with a fresh pattern and a new file, as the earlier one has already been
    // unlinked.
    for (;;) {
        std::string pattern = std::string(name) + ".XXXXXX";
        // mkostemp writes the chosen characters into pattern, which from here on holds the real
        // name.
        int made = mkostemp(pattern.data(), O_CLOEXEC);
        if (made < 0)
            return nullptr;
        HOSFile* file = new (std::nothrow) HOSFile;
        if (!file) {
            unlink(pattern.c_str());
            close(made);
            return nullptr;
        }
        if (readOnly) {
            // The file is opened a second time by name, so this must happen before the unlink. The
            // first, writable descriptor is then closed, with errno kept for the question below.
            file->mDescriptor = open(pattern.c_str(), O_RDONLY | O_CLOEXEC);
            int error = errno;
            close(made);
            errno = error;
        } else {
            file->mDescriptor = made;
        }
        // The data stays reachable through the descriptor, and the system frees the space when
        // that is closed, even if the program ends abnormally.
        unlink(pattern.c_str());
        if (file->mDescriptor >= 0)
            return file;
        delete file;
        if (!HOSError("HOSCreateTempFileEx"))
            return nullptr;
    }
}

namespace {

bool TransferAt(HOSFile* file, long long offset, char* buffer, long long bytes, bool write)
{
    // errno is set here too, so that a false answer always comes with a reason.
    if (!file || file->mDescriptor < 0 || !buffer || offset < 0 || bytes < 0) {
        errno = EINVAL;
        return false;
    }
    file->mPosition = offset;
    file->mBuffer = buffer;
    file->mRequested = bytes;
    return MoveBytes(file, write);
}

} // namespace

bool HOSWriteTempFileAt(HOSFile* file, long long offset, char const* buffer, long long bytes)
{
    // The handle has one buffer pointer for both directions; a write only reads through it.
    return TransferAt(file, offset, const_cast<char*>(buffer), bytes, true);
}

bool HOSReadTempFileAt(HOSFile* file, long long offset, char* buffer, long long bytes)
{
    return TransferAt(file, offset, buffer, bytes, false);
}

void HOSCloseTempFile(HOSFile* file)
{
    if (!file)
        return;
    if (file->mDescriptor >= 0)
        close(file->mDescriptor);
    delete file;
}

int HOSSeekTempFile(HOSFile* file, int block)
{
    // Only the recorded position changes. Each transfer sets its own from its block or offset
    // argument.
    if (file)
        file->mPosition = (long long)block * kHOSBlockSize;
    return 1;
}

int HOSFlushTempFile(HOSFile* file, int block, char const* buffer, int count)
{
    // Tested before the pointers, so an empty request succeeds even with a null file or buffer.
    if (count <= 0)
        return 1;
    if (!file || !buffer || block < 0)
        return 0;
    for (;;) {
        // A retry writes the whole range again from the first block, not just the part that
        // failed.
        SetRequest(file, block, const_cast<char*>(buffer), (long long)count * kHOSBlockSize);
        if (Transfer(file, true))
            return 1;
        if (!HOSError("HOSFlushTempFile"))
            return 0;
    }
}

int HOSReserveTempFile(HOSFile* file, int block, int count)
{
    if (count <= 0)
        return 1;
    if (!file || block < 0 || file->mDescriptor < 0)
        return 0;
    int error;
    // Mode 0 also extends the file size. Only an interruption is retried; other failures are
    // answered without a question.
    do
        error = fallocate(file->mDescriptor, 0, off_t(block) * kHOSBlockSize, off_t(count) * kHOSBlockSize);
    while (error != 0 && errno == EINTR);
    return error == 0 ? 1 : 0;
}

int HOSReadTempFileBlock(HOSFile* file, int block, char* buffer, int count)
{
    if (count <= 0)
        return 1;
    if (!file || !buffer || block < 0)
        return 0;
    SetRequest(file, block, buffer, (long long)count * kHOSBlockSize);
    if (Transfer(file, false))
        return 1;
    if (!HOSError("HOSReadTempFileBlockEx"))
        return 0;
    // The user has agreed to a retry, so the looping version takes over with full-size blocks.
    return HOSReadTempFileBlockEx(file, block, buffer, count, kHOSBlockSize);
}

int HOSReadTempFileBlockEx(HOSFile* file, int block, char* buffer, int count, int size)
{
    if (count <= 0)
        return 1;
    if (!file || !buffer || block < 0)
        return 0;
    // Never more than the buffer's count blocks.
    if (size > kHOSBlockSize || size < 0)
        size = kHOSBlockSize;
    long long want = (long long)count * kHOSBlockSize;
    for (;;) {
        SetRequest(file, block, buffer, (long long)count * size);
        // Moving all the bytes asked for is not yet success when size is below 2048: 4 blocks of
        // 512 bring 2048 of the 8192 wanted, which is reported as ENODATA. The next attempt then
        // asks for all 8192.
        bool moved = Transfer(file, false);
        if (moved && file->mTransferred == want)
            return 1;
        if (moved)
            errno = ENODATA;
        if (!HOSError("HOSReadTempFileBlockEx"))
            return 0;
        size = kHOSBlockSize;
    }
}

char* HOSAllocBufferTempFile(int size)
{
    if (size < 0)
        return nullptr;
    void* buffer = nullptr;
    // Aligned to 4096 bytes and not initialised. Size 0 still allocates one byte, so null means
    // failure only. The memory must go back through HOSFreeBufferTempFile, as it belongs to free.
    if (posix_memalign(&buffer, 4096, size_t(size > 0 ? size : 1)) != 0)
        return nullptr;
    return static_cast<char*>(buffer);
}

void HOSFreeBufferTempFile(char* buffer)
{
    std::free(buffer);
}

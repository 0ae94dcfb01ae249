/*
 * Splits each write at the current end of the save: bytes before it are patched in place, the rest
 * appended. Size is read from the save itself, so it grows with the appends, while mPosition
 * belongs to the stream. Seek refuses to leave 0 to Size, so a write never starts past the end.
 */
#include "core/safesavestream.h"

#include "core/error.h"
#include "core/safesave.h"

long long cSafeSaveStream::Size() const
{
    return static_cast<long long>(mSave.Tell());
}

int cSafeSaveStream::Write(void const* buffer, int n)
{
    if (n < 0 || (!buffer && n))
        return -1;
    auto const* p = static_cast<unsigned char const*>(buffer);
    long long const end = Size();
    int done = 0;
    if (mPosition < end) {
        // With 100 bytes saved and mPosition at 90, n = 25 patches 10 bytes and appends 15.
        int const patch = static_cast<int>(end - mPosition < n ? end - mPosition : n);
        if (!mSave.Patch(static_cast<std::uint64_t>(mPosition), p, static_cast<std::size_t>(patch)))
            return -1;
        done = patch;
        mPosition += patch;
    }
    if (done < n) {
        // When the append fails after a patch, the patched count is returned, and mPosition
        // already stands past those bytes.
        if (!mSave.Write(p + done, static_cast<std::size_t>(n - done)))
            return done > 0 ? done : -1;
        mPosition += n - done;
        done = n;
    }
    return done;
}

cError* cSafeSaveStream::Seek(long long offset, cFileSystem::eSeek origin)
{
    long long const base = origin == cFileSystem::kSeekCurrent ? mPosition
                           : origin == cFileSystem::kSeekEnd   ? Size()
                                                               : 0;
    long long const to = base + offset;
    if (to < 0 || to > Size())
        return cError::New("cSafeSaveStream", "Seek", "Seek outside the file");
    mPosition = to;
    return nullptr;
}

/*
 * Serves reads from one buffer refilled by read(), while mFileAt follows the descriptor's offset,
 * which is the end of the buffered bytes. The read position is therefore mFileAt less the unread
 * mLen - mPos, so whatever moves the descriptor must update mFileAt too. Open comes first: without
 * a descriptor, reads give nothing and Seek fails.
 */
#include "formats/filereader.h"

#include "core/openregular.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// A size of 0 becomes 1: reading into an empty buffer would return 0 and look like the end of the
// file.
cFileReader::cFileReader(std::size_t bufferSize) : mBuffer(bufferSize ? bufferSize : 1) {}

cFileReader::~cFileReader()
{
    if (mFd >= 0)
        ::close(mFd);
}

bool cFileReader::Open(char const* path)
{
    if (mFd >= 0)
        ::close(mFd);
    mPos = mLen = 0;
    mFileAt = 0;
    mFd = OpenRegularFile(path, O_RDONLY);
    return mFd >= 0;
}

// Overwrites the buffer from its start, so callers first use up what it holds (mPos == mLen).
bool cFileReader::Fill()
{
    if (mFd < 0)
        return false;
    ssize_t n;
    do
        n = ::read(mFd, mBuffer.data(), mBuffer.size());
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    mPos = 0;
    mLen = std::size_t(n);
    mFileAt += std::uint64_t(n);
    return true;
}

std::size_t cFileReader::ReadSome(void* out, std::size_t n)
{
    auto* o = static_cast<std::uint8_t*>(out);
    std::size_t done = 0;
    while (done < n) {
        // With 10 bytes buffered of 65536 and 100000 wanted, the 10 are copied first, then 99990
        // are asked for directly.
        if (mPos == mLen) {
            // Large reads go straight to the caller.
            if (n - done >= mBuffer.size() && mFd >= 0) {
                ssize_t r;
                do
                    r = ::read(mFd, o + done, n - done);
                while (r < 0 && errno == EINTR);
                if (r <= 0)
                    break;
                done += std::size_t(r);
                mFileAt += std::uint64_t(r);
                continue;
            }
            if (!Fill())
                break;
        }
        std::size_t const take = std::min(n - done, mLen - mPos);
        std::memcpy(o + done, mBuffer.data() + mPos, take);
        mPos += take;
        done += take;
    }
    return done;
}

bool cFileReader::Read(void* out, std::size_t n)
{
    return ReadSome(out, n) == n;
}

bool cFileReader::Seek(std::uint64_t offset)
{
    if (mFd < 0 || offset > std::uint64_t(INT64_MAX))
        return false;
    if (::lseek(mFd, off_t(offset), SEEK_SET) < 0)
        return false;
    mPos = mLen = 0;
    mFileAt = offset;
    return true;
}

// The length is checked because lseek accepts offsets past the end; landing exactly on the end
// succeeds.
bool cFileReader::Skip(std::uint64_t n)
{
    std::size_t const inBuffer = mLen - mPos;
    if (n <= inBuffer) {
        mPos += std::size_t(n);
        return true;
    }
    std::uint64_t const target = Tell() + n;
    std::int64_t const length = Length();
    if (length < 0 || target > std::uint64_t(length))
        return false;
    return Seek(target);
}

std::int64_t cFileReader::Length() const
{
    struct stat st;
    if (mFd < 0 || ::fstat(mFd, &st) != 0)
        return -1;
    return std::int64_t(st.st_size);
}

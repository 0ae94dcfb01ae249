#include "core/intern/filebasic.h"

#include "core/error.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/xassert.h"
#include "core/wstring.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

cFileBasic::cFileBasic()
    : mDescriptor(-1), mMode(cFileSystem::kModeClosed), mPath(nullptr)
{
}

cFileBasic::~cFileBasic()
{
    Close();
}

cError* cFileBasic::Close()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    mMode = cFileSystem::kModeClosed;
    mPosition = -1;
    return nullptr;
}

cError* cFileBasic::Open(cFileSystemPath const& path, int flags, int bits,
                         cFileSystem::eMode mode, char const* name)
{
    // A stream opened again lets go of the file it had.
    Close();
    mPath = path;
    // Only a regular file: a folder, FIFO or device fails as a missing name.
    int const fd = OpenRegularFile(mPath.Chars(), flags, bits);
    if (fd < 0)
        return cError::New("cFileBase", name, "Cannot open file");
    mDescriptor = fd;
    mMode = mode;
    mPosition = 0;
    return nullptr;
}

cError* cFileBasic::OpenReadWrite(cFileSystemPath const& path)
{
    return Open(path, O_RDWR | O_CREAT, 0666, cFileSystem::kModeReadWrite, "OpenReadWrite");
}

cError* cFileBasic::OpenRead(cFileSystemPath const& path)
{
    return Open(path, O_RDONLY, 0, cFileSystem::kModeRead, "OpenRead");
}

cError* cFileBasic::OpenWrite(cFileSystemPath const& path)
{
    return Open(path, O_RDWR | O_CREAT | O_TRUNC, 0666, cFileSystem::kModeWrite, "OpenWrite");
}

cError* cFileBasic::OpenTemporary(cFileSystemPath const& model)
{
    Close();
    std::string name = model.Chars();
    name += ".XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        mPath = model;
        return cError::New("cFileBase", "OpenTemporary", "Cannot open file");
    }
    mPath = model;
    --mPath;
    mPath += cWString(name.c_str() + name.rfind('/') + 1, cWString::eUTF8);
    mDescriptor = fd;
    mMode = cFileSystem::kModeReadWrite;
    mPosition = 0;
    return nullptr;
}

void cFileBasic::RemoveOnClose()
{
    mPath.Remove();
}

int cFileBasic::Read(void* buffer, int n)
{
    if (mDescriptor < 0 || n < 0 || (!buffer && n > 0))
        return -1;
    ssize_t got;
    do
        got = ::read(mDescriptor, buffer, static_cast<size_t>(n));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        mPosition = -1;
    else if (mPosition >= 0)
        mPosition += got;
    return static_cast<int>(got);
}

// Writes everything unless the system fails: a short count tells the caller
// that the rest could not be written.
int cFileBasic::Write(void const* buffer, int n)
{
    if (mDescriptor < 0 || n < 0 || (!buffer && n > 0))
        return -1;
    char const* p = static_cast<char const*>(buffer);
    int done = 0;
    while (done < n) {
        ssize_t put = ::write(mDescriptor, p + done, static_cast<size_t>(n - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            mPosition = -1;
            return done > 0 ? done : -1;
        }
        if (mPosition >= 0)
            mPosition += put;
        if (put == 0)
            break;
        done += static_cast<int>(put);
    }
    return done;
}

cError* cFileBasic::Seek(long long offset, cFileSystem::eSeek origin)
{
    int whence;
    switch (origin) {
    case cFileSystem::kSeekStart: whence = SEEK_SET; break;
    case cFileSystem::kSeekCurrent: whence = SEEK_CUR; break;
    case cFileSystem::kSeekEnd: whence = SEEK_END; break;
    default:
        XASSERTprintf("SEEK FAILED : %d\n", EINVAL);
        return nullptr;
    }
    if (mPosition >= 0 && ((whence == SEEK_SET && offset == mPosition) || (whence == SEEK_CUR && offset == 0)))
        return nullptr;
    off_t const at = ::lseek(mDescriptor, static_cast<off_t>(offset), whence);
    mPosition = at;
    if (at < 0)
        XASSERTprintf("SEEK FAILED : %d\n", errno);
    return nullptr;
}

long long cFileBasic::Tell() const
{
    if (mPosition < 0 && mDescriptor >= 0)
        mPosition = static_cast<long long>(::lseek(mDescriptor, 0, SEEK_CUR));
    return mDescriptor >= 0 ? mPosition : -1;
}

long long cFileBasic::Size() const
{
    struct stat st;
    if (mDescriptor < 0 || ::fstat(mDescriptor, &st) != 0)
        return 0;
    return static_cast<long long>(st.st_size);
}

bool cFileBasic::IsOpen() const
{
    return mDescriptor >= 0;
}

cFileSystem::eMode cFileBasic::Mode() const
{
    return static_cast<cFileSystem::eMode>(mMode);
}

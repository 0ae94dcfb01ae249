#include "core/fiofile.h"

#include "core/error.h"
#include "core/intern/filebasic.h"
#include "core/filesystempath.h"
#include "core/wstring.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

long long StreamSeek(FIOFile* f, long long offset, int whence)
{
    if (!f || !f->stream)
        return -1;
    cFileSystem::eSeek const origin = whence == 1   ? cFileSystem::kSeekCurrent
                                      : whence == 2 ? cFileSystem::kSeekEnd
                                                    : cFileSystem::kSeekStart;
    // A position before the start is refused here: not every stream reports it.
    long long const base = origin == cFileSystem::kSeekCurrent ? f->stream->Tell()
                           : origin == cFileSystem::kSeekEnd   ? f->stream->Size()
                                                               : 0;
    if (base < 0 || offset < -base)
        return -1;
    if (cError* error = f->stream->Seek(offset, origin)) {
        cError::Delete(error);
        return -1;
    }
    return f->stream->Tell();
}

// The stream counts in int: longer transfers go in pieces.
template <class tStep>
long Transfer(unsigned long length, tStep step)
{
    unsigned long done = 0;
    while (done < length) {
        unsigned long const left = length - done;
        int const piece = left > (1ul << 30) ? (1 << 30) : int(left);
        int const n = step(done, piece);
        if (n <= 0)
            return done > 0 ? long(done) : (n < 0 ? -1 : 0);
        done += unsigned(n);
        if (n < piece)
            break;
    }
    return long(done);
}

long StreamWrite(FIOFile* f, void const* data, unsigned long length)
{
    if (!f || !f->stream || (!data && length))
        return -1;
    auto const* p = static_cast<unsigned char const*>(data);
    return Transfer(length, [&](unsigned long at, int n) { return f->stream->Write(p + at, n); });
}

long StreamRead(FIOFile* f, void* data, unsigned long length)
{
    if (!f || !f->stream || (!data && length))
        return -1;
    auto* p = static_cast<unsigned char*>(data);
    return Transfer(length, [&](unsigned long at, int n) { return f->stream->Read(p + at, n); });
}

int StreamClose(FIOFile* f)
{
    if (!f)
        return 1;
    if (f->stream) {
        if (cError* error = f->stream->Close())
            cError::Delete(error);
    }
    if (!f->owned) {
        f->stream = nullptr;
        return 1;
    }
    delete f->stream;
    if (f->removeOnClose && f->name)
        ::unlink(f->name);
    std::free(f->name);
    delete f;
    return 1;
}

void Fill(FIOFile* f)
{
    f->close = StreamClose;
    f->seek = StreamSeek;
    f->write = StreamWrite;
    f->read = StreamRead;
}

} // namespace

FIOFile::FIOFile(cFileBase* over) : stream(over)
{
    Fill(this);
}

FIOFile* FIOOpenFile(char const* name, int mode)
{
    if (!name) {
        errno = ENOENT;
        return nullptr;
    }
    FIOFile* f = new (std::nothrow) FIOFile;
    cFileBasic* stream = new (std::nothrow) cFileBasic;
    char* copy = strdup(name);
    if (!f || !stream || !copy) {
        delete f;
        delete stream;
        std::free(copy);
        errno = ENOMEM;
        return nullptr;
    }
    cFileSystemPath const path(cWString(name, cWString::eUTF8));
    cError* error;
    if (mode & kFIOWrite)
        error = stream->OpenWrite(path);
    else if ((mode & kFIORead) && !(mode & kFIOReadWrite))
        error = stream->OpenRead(path);
    else
        error = stream->OpenReadWrite(path);
    if (error) {
        int const saved = errno;
        cError::Delete(error);
        delete stream;
        delete f;
        std::free(copy);
        errno = saved;
        return nullptr;
    }
    if (mode & kFIORemoveName)
        stream->RemoveOnClose();
    Fill(f);
    f->stream = stream;
    f->name = copy;
    f->owned = true;
    return f;
}

long OSWrite(FIOFile* file, void const* data, unsigned long length)
{
    return file && file->write ? file->write(file, data, length) : -1;
}

long OSRead(FIOFile* file, void* data, unsigned long length)
{
    return file && file->read ? file->read(file, data, length) : -1;
}

long long OSSeek(FIOFile* file, long long offset, int whence)
{
    return file && file->seek ? file->seek(file, offset, whence) : -1;
}

int OSClose(FIOFile* file)
{
    return file && file->close ? file->close(file) : 1;
}

char* FIOError(char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return buffer;
    char const* text = std::strerror(errno);
    std::size_t const n = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
    return buffer;
}

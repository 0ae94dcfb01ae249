#include "core/fiofile.h"

#include "core/filebase.h"

int OSWrite(FIOFile* file, void const* data, int count)
{
    if (!file || !file->mStream || count < 0)
        return -1;
    return file->mStream->Write(data, count);
}

int OSRead(FIOFile* file, void* out, int count)
{
    if (!file || !file->mStream || count < 0)
        return -1;
    return file->mStream->Read(out, count);
}

long long OSSeek(FIOFile* file, long long offset, int whence)
{
    if (!file || !file->mStream || whence < 0 || whence > 2)
        return -1;
    if (file->mStream->Seek(offset, static_cast<cFileSystem::eSeek>(whence)))
        return -1;
    return file->mStream->Tell();
}

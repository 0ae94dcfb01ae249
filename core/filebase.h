// The abstract byte stream.
#pragma once

#include "core/filesystem.h"

class cError;
class cWString;

class cFileBase {
public:
    virtual ~cFileBase() = default;
    virtual cError* Close() = 0;
    // Bytes read; 0 at the end; -1 on an error.
    [[nodiscard]] virtual int Read(void* buffer, int n) = 0;
    // Bytes written; -1 on an error.
    [[nodiscard]] virtual int Write(void const* buffer, int n) = 0;
    virtual cError* Seek(long long offset, cFileSystem::eSeek origin) = 0;
    virtual long long Tell() const = 0;
    virtual long long Size() const = 0;
    virtual bool IsOpen() const = 0;
    virtual cFileSystem::eMode Mode() const = 0;

    // Reads one line into buffer as 8-bit text, at most size - 1 bytes and a 0;
    // a line feed is kept, a carriage return dropped, a 0 byte ends the line.
    // Returns the number of bytes stored.
    virtual int GetString(char* buffer, int size);
    // Writes the text as 8-bit bytes, one per character (blank for those above 255),
    // without terminator or line end. Returns what Write returns.
    [[nodiscard]] virtual int PutString(cWString const& text);
};

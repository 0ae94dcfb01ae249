// The file handle of the project file reader and writer and of the sequence
// records they carry: a record of four operations over a byte stream. Callers go
// through the record's operations only, so any stream can stand under it.
#pragma once

#include <cstddef>

class cFileBase;

struct FIOFile {
    // Closes and frees the record (and the stream when the record owns it); 1.
    int (*close)(FIOFile* file) = nullptr;
    // The new position from the start, or -1.
    long long (*seek)(FIOFile* file, long long offset, int whence) = nullptr;
    // Bytes written (fewer on an error; -1 when nothing could be written).
    long (*write)(FIOFile* file, void const* data, unsigned long length) = nullptr;
    // Bytes read; 0 at the end; -1 on an error.
    long (*read)(FIOFile* file, void* data, unsigned long length) = nullptr;
    cFileBase* stream = nullptr;
    // When set, closing removes the file by its name.
    int removeOnClose = 0;
    // The path given to FIOOpenFile (owned), null for a handle over a stream.
    char* name = nullptr;
    // FIOOpenFile's handles own their stream and themselves.
    bool owned = false;

    FIOFile() = default;
    // A handle over a stream the caller keeps (memory streams, tests).
    explicit FIOFile(cFileBase* over);
    FIOFile(FIOFile const&) = delete;
    FIOFile& operator=(FIOFile const&) = delete;
};

// Mode bits of FIOOpenFile.
enum : int {
    kFIOWrite = 1,       // create or truncate; wins over the others
    kFIORead = 2,        // read only, unless kFIOReadWrite is also set
    kFIOReadWrite = 4,   // read and write, creating a missing file
    kFIORemoveName = 16, // the name is removed once open; the data stays reachable
};

// Opens a file on disk (a UTF-8 path). Modes with neither the write nor the read
// bit, and modes with both read bits, open for reading and writing. Null when the
// file cannot be opened (errno tells why).
FIOFile* FIOOpenFile(char const* name, int mode);

// The record's operations.
long OSWrite(FIOFile* file, void const* data, unsigned long length);
long OSRead(FIOFile* file, void* data, unsigned long length);
// Whether OSRead brought all length bytes.
inline bool OSReadAll(FIOFile* file, void* data, unsigned long length)
{
    return OSRead(file, data, length) == long(length);
}
// whence 0 from the start, 1 from the current position, 2 from the end; any other
// value counts as 0. A refused seek answers -1 and leaves the position.
long long OSSeek(FIOFile* file, long long offset, int whence);
// Closes an FIOOpenFile handle (f is invalid afterwards); a handle over a
// caller's stream is only detached. 1.
int OSClose(FIOFile* file);

// The system's text of the last error (errno) in buffer, cut to size bytes with
// its terminating 0. Returns buffer.
char* FIOError(char* buffer, std::size_t size);

// The file handle of the project file reader and writer: raw bytes at the current
// position of a stream.
#pragma once

class cFileBase;

struct FIOFile {
    cFileBase* mStream = nullptr; // not owned
};

// Bytes written; -1 on an error.
int OSWrite(FIOFile* file, void const* data, int count);
// Bytes read; 0 at the end; -1 on an error.
int OSRead(FIOFile* file, void* out, int count);
// Moves to offset from the start (whence 0), the current position (1) or the end (2);
// the new position, or -1.
long long OSSeek(FIOFile* file, long long offset, int whence);

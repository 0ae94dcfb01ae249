// A file read through a buffer of its own, for the image readers.
#pragma once

// The readers decode their numbers with the byte-order helpers.
#include "formats/byteorder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cFileReader {
public:
    explicit cFileReader(std::size_t bufferSize = 65536);
    ~cFileReader();
    cFileReader(cFileReader const&) = delete;
    cFileReader& operator=(cFileReader const&) = delete;

    // Opens read-only; false when the file cannot be opened.
    bool Open(char const* path);
    bool IsOpen() const { return mFd >= 0; }
    // The descriptor, for reads at offsets of its own (pread) beside the buffer.
    int Descriptor() const { return mFd; }
    // The next byte, -1 at the end of the file or on an error.
    int Byte()
    {
        if (mPos == mLen && !Fill())
            return -1;
        return mBuffer[mPos++];
    }
    // Exactly n bytes, else false (what could be read is in out).
    [[nodiscard]] bool Read(void* out, std::size_t n);
    // Up to n bytes; the count read.
    [[nodiscard]] std::size_t ReadSome(void* out, std::size_t n);
    bool Skip(std::uint64_t n);
    bool Seek(std::uint64_t offset);
    // Bytes from the start of the file to the read position.
    std::uint64_t Tell() const { return mFileAt - (mLen - mPos); }
    // The file's length; -1 when it cannot be known.
    std::int64_t Length() const;

private:
    bool Fill();

    int mFd = -1;
    std::vector<std::uint8_t> mBuffer;
    std::size_t mPos = 0, mLen = 0;
    std::uint64_t mFileAt = 0; // file offset just after the buffered bytes
};

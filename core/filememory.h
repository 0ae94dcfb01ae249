// Byte streams in memory: read-only over a given buffer, or growable in pages.
#pragma once

#include "core/array.h"
#include "core/filebase.h"

class cFileMemory : public cFileBase {
public:
    // An empty growable stream.
    cFileMemory();
    // A read-only stream over the caller's buffer, which stays the caller's.
    cFileMemory(unsigned char const* data, long long size);
    ~cFileMemory() override;
    cFileMemory(cFileMemory const&) = delete;
    cFileMemory& operator=(cFileMemory const&) = delete;

    // A growable stream builds its flat data from its pages; it stays writable.
    cError* Close() override;
    [[nodiscard]] int Read(void* buffer, int n) override;
    [[nodiscard]] int Write(void const* buffer, int n) override;
    cError* Seek(long long offset, cFileSystem::eSeek origin) override;
    long long Tell() const override { return mPosition; }
    long long Size() const override { return mSize; }
    bool IsOpen() const override { return true; }
    cFileSystem::eMode Mode() const override { return static_cast<cFileSystem::eMode>(mMode); }

    // The flat contents: the given buffer, or the data built by the last Close.
    virtual unsigned char const* Data() const { return mData; }

    static constexpr int kPageSize = 4096;

private:
    long long mSize;
    long long mPosition;
    int mMode;
    unsigned char* mData;
    cVoidArrayPtr mPages;
};

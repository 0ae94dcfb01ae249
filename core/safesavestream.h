// A write-only stream over a cSafeSave: bytes go to the new file beside the
// target; a seek back and a write there patch bytes already written. Reading and
// seeking past the end are refused.
#pragma once

#include "core/filebase.h"

class cSafeSave;

class cSafeSaveStream : public cFileBase {
public:
    explicit cSafeSaveStream(cSafeSave& save) : mSave(save) {}

    cError* Close() override { return nullptr; }
    [[nodiscard]] int Read(void*, int) override { return -1; }
    [[nodiscard]] int Write(void const* buffer, int n) override;
    cError* Seek(long long offset, cFileSystem::eSeek origin) override;
    long long Tell() const override { return mPosition; }
    long long Size() const override;
    bool IsOpen() const override { return true; }
    cFileSystem::eMode Mode() const override { return cFileSystem::kModeWrite; }

private:
    cSafeSave& mSave;
    long long mPosition = 0;
};

// The byte stream over a file on disk.
#pragma once

#include "core/filebase.h"
#include "core/filesystempath.h"

class cFileBasic : public cFileBase {
public:
    cFileBasic();
    ~cFileBasic() override;
    cFileBasic(cFileBasic const&) = delete;
    cFileBasic& operator=(cFileBasic const&) = delete;

    cError* Close() override;
    [[nodiscard]] int Read(void* buffer, int n) override;
    [[nodiscard]] int Write(void const* buffer, int n) override;
    cError* Seek(long long offset, cFileSystem::eSeek origin) override;
    long long Tell() const override;
    long long Size() const override;
    bool IsOpen() const override;
    cFileSystem::eMode Mode() const override;

    // Opens for reading and writing, creating a missing file, keeping the contents.
    virtual cError* OpenReadWrite(cFileSystemPath const& path);
    virtual cError* OpenRead(cFileSystemPath const& path);
    // Opens for writing (and reading), creating or emptying the file.
    virtual cError* OpenWrite(cFileSystemPath const& path);
    // Removes the file's name at once; the open stream keeps its data until closed.
    virtual void RemoveOnClose();

    // Creates a new file with a unique name beside `model` (its name followed by
    // "." and six random characters), exclusively and readable and writable by
    // the user only, and opens it for reading and writing. Path() then names it.
    cError* OpenTemporary(cFileSystemPath const& model);

    // The path of the last open.
    cFileSystemPath const& Path() const { return mPath; }

private:
    cError* Open(cFileSystemPath const& path, int flags, int bits, cFileSystem::eMode mode,
                 char const* name);

    int mDescriptor;
    int mMode;
    // The descriptor's offset as this stream last moved it; -1 when unknown. Nothing
    // else reads or moves the descriptor, so Tell and a seek to where the stream
    // stands cost no system call.
    mutable long long mPosition = -1;
    cFileSystemPath mPath;
};

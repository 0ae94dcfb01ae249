// The operating system's files and folders.
#pragma once

#include "core/filesystem.h"

class cFileSystemOS : public cFileSystem {
public:
    cFileSystemOS();

    bool Exists(cFileSystemPath const& path) const override;
    int Type(cFileSystemPath const& path) const override;
    long long Size(cFileSystemPath const& path) const override;
    double LastChange(cFileSystemPath const& path) const override;
    cWString TimeString(cFileSystemPath const& path, char const* format) const override;
    bool Remove(cFileSystemPath const& path) override;
    bool Copy(cFileSystemPath const& from, cFileSystemPath const& to) override;
    bool Move(cFileSystemPath const& from, cFileSystemPath const& to) override;
    bool MkDir(cFileSystemPath const& path, bool parents, int bits) override;
    bool CreateFile(cFileSystemPath const& path, long long size, int bits) override;
    // The folder's names, sorted by name, filtered by the content bits.
    bool Directory(cFileSystemPath const& path, cArray<cWString>& names,
                   eSorting sorting, eContent content) const override;
    // A new disk stream opened in the mode, or null when the open fails;
    // any other mode gives a stream that is not open.
    cFileBase* Open(cFileSystemPath const& path, eMode mode) override;
};

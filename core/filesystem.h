// The abstract file-system interface; the operating system's is the default.
#pragma once

#include "core/auid.h"

class cFileBase;
class cFileSystemPath;
class cWString;
template <class T> class cArray;

class cFileSystem {
public:
    enum eMode : int { kModeClosed = 0, kModeRead = 1, kModeWrite = 2, kModeReadWrite = 3 };
    enum eSeek : int { kSeekStart = 0, kSeekCurrent = 1, kSeekEnd = 2 };
    // Order asked of a folder listing; listings are always sorted by name.
    enum eSorting : int { kSortNone = 0, kSortName = 1 };
    // Bit flags that filter a folder listing.
    enum eContent : int {
        kContentAll = 0,
        kContentNoDots = 1,    // drop "." and ".."
        kContentNoHidden = 2,  // drop names beginning with "."
        kContentNoHidden2 = 4, // the same
        kContentNoFolders = 8  // drop folders
    };
    // Entry types returned by Type.
    enum { kTypeNone = 0, kTypeOther = 1, kTypeFolder = 2, kTypeFile = 3 };

    explicit cFileSystem(cAuid const& id) : mID(id) {}
    virtual ~cFileSystem() = default;
    cFileSystem(cFileSystem const&) = delete;
    cFileSystem& operator=(cFileSystem const&) = delete;

    virtual bool Exists(cFileSystemPath const& path) const = 0;
    virtual int Type(cFileSystemPath const& path) const = 0;
    virtual long long Size(cFileSystemPath const& path) const = 0;
    virtual double LastChange(cFileSystemPath const& path) const = 0;
    virtual cWString TimeString(cFileSystemPath const& path, char const* format) const = 0;
    virtual bool Remove(cFileSystemPath const& path) = 0;
    virtual bool Copy(cFileSystemPath const& from, cFileSystemPath const& to) = 0;
    virtual bool Move(cFileSystemPath const& from, cFileSystemPath const& to) = 0;
    virtual bool MkDir(cFileSystemPath const& path, bool parents, int bits) = 0;
    virtual bool CreateFile(cFileSystemPath const& path, long long size, int bits) = 0;
    virtual bool Directory(cFileSystemPath const& path, cArray<cWString>& names,
                           eSorting sorting, eContent content) const = 0;
    virtual cFileBase* Open(cFileSystemPath const& path, eMode mode) = 0;

    cAuid const& ID() const { return mID; }

    // The operating system's file system, the default of every path.
    static cFileSystem* DefaultFileSystem();

private:
    cAuid mID;
};

// What the program knows of files: kind, size, frame count and a small icon,
// kept per path (case not counted) for as long as the program runs and tested
// again when the file's modification time changes.
#pragma once

#include "core/processlock.h"
#include "core/wstring.h"
#include "formats/imageinfo.h"

struct CacheFile;
struct RGBABlock;

class cFileIcon {
public:
    // A new entry for the path, tested at once, appended to the cache.
    explicit cFileIcon(cWString const& path);
    ~cFileIcon();
    cFileIcon(cFileIcon const&) = delete;
    cFileIcon& operator=(cFileIcon const&) = delete;

    // The quick test (stills and extensions), once.
    void FastScan();
    // The full test (movies too) when not done yet and the file is there.
    void FullScan();
    // Checks the modification time, testing the file again when it changed;
    // true when the file no longer exists.
    bool IsFileChanged();
    // The icon as a new block (made and cached when none is), null for a file
    // that is missing or no image (projectfile/fileicon.cpp).
    [[nodiscard]] RGBABlock* Load();

    // The lock every cache operation holds.
    static nOS::cProcessLock& smLock();

    int mWidth = 0, mHeight = 0; // icon size
    cWString mPath;
    double mLastChange = 0;
    // With the time, the file's length and inode: a file rewritten within one
    // tick of the file system's clock still counts as changed.
    long long mLength = -1;
    unsigned long long mInode = 0;
    CacheFile* mIconData = nullptr; // width x height pixels in the image disk cache
    bool mMissing = false;
    ImageInfo mInfo;
    bool mImage = false, mAnimation = false, mFullyTested = false, mQuicklyTested = false;

private:
    // Reads the time, length and inode; true when any differs from the stored ones.
    [[nodiscard]] bool ReadStamp();
    void Test();
    void DropIcon();
};

// -1 when the file was missing, else 1 when it counts as an image or an animation, 0 when not.
int GetCacheFileFastInfo(cWString const& path);
// Whether the file counts as an image after the quick test; info receives what is known.
bool GetCacheFileFastInfo(cWString const& path, ImageInfo* info);
// After a change check and the full test: whether the file is an image, with
// its width, height and kind (0, 0, -1 when not).
bool GetCacheFileInfo(cWString const& path, int* width, int* height, int* kind);
bool GetCacheFileFullInfo(cWString const& path, ImageInfo* info);
// The entry of the path, made when make is set and there is none; null otherwise.
// The caller holds cFileIcon::smLock().
cFileIcon* FindCacheFileIcon(cWString const& path, bool make);
// Exit: frees every entry and the icons in the disk cache.
void CloseCacheFileIcon();

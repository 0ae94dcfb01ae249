/*
 * Remembers for a path whether it is an image, its size, kind and frame count, and a small icon
 * when there is one. The first lookup creates an entry, which registers itself and tests the file
 * at once. The fast queries answer from that state, while the full query first compares the file's
 * stamp and tests again after a change. The queries hold one lock around lookup and use, and
 * entries live until CloseCacheFileIcon.
 */
#include "projectfile/fileiconcache.h"

#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/declaredpicture.h"
#include "formats/fileformat.h"
#include "formats/thumbnail.h"
#include "projectfile/projectlength.h"
#include "project/imagecache.h"
#include "raster/rgbablock.h"

#include <sys/stat.h>

#include <cwctype>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The vector owns the entries; the map only points to them.
struct cCache {
    std::vector<cFileIcon*> entries;
    std::unordered_map<std::wstring, cFileIcon*> byPath;
};

cCache* sgIcons = nullptr;

// Lookups ignore case: "Pics/A.PNG" and "pics/a.png" share one entry, which opens the file by the
// spelling it was first given.
std::wstring Key(cWString const& path)
{
    std::wstring key(path.Chars(), std::size_t(path.Length()));
    for (wchar_t& c : key)
        c = wchar_t(std::towlower(wint_t(c)));
    return key;
}

bool Exists(cWString const& path)
{
    return nOS::nFileUtils::Exists(cFileSystemPath(path));
}

cFileIcon* Find(cWString const& path, bool make)
{
    if (sgIcons) {
        auto it = sgIcons->byPath.find(Key(path));
        if (it != sgIcons->byPath.end())
            return it->second;
    }
    return make ? new cFileIcon(path) : nullptr;
}

} // namespace

// Allocated once and never deleted, so that code running during exit can still take it.
nOS::cProcessLock& cFileIcon::smLock()
{
    static nOS::cProcessLock* lock = new nOS::cProcessLock;
    return *lock;
}

cFileIcon::cFileIcon(cWString const& path) : mPath(path)
{
    mInfo.kind = -2;
    if (!sgIcons) {
        sgIcons = new cCache;
        sgIcons->entries.reserve(16);
    }
    // Entered before the existence check, so that a missing path is found next time instead of
    // getting a second entry.
    sgIcons->entries.push_back(this);
    sgIcons->byPath.emplace(Key(path), this);
    if (!Exists(mPath)) {
        mMissing = true;
        return;
    }
    (void)ReadStamp(); // the first reading: nothing to differ from
    Test();
}

// Compares time, length and inode, since a replaced file may keep one of them: the same time with
// 1000 bytes grown to 1200 counts as changed. The new stamp is stored at once, so a change is
// reported by one call only and the caller must act on it.
bool cFileIcon::ReadStamp()
{
    cFileSystemPath const path(mPath);
    double const change = nOS::nFileUtils::LastChange(path);
    struct stat st;
    long long length = -1;
    unsigned long long inode = 0;
    if (::stat(path.Chars(), &st) == 0) {
        length = static_cast<long long>(st.st_size);
        inode = static_cast<unsigned long long>(st.st_ino);
    }
    bool const changed = change != mLastChange || length != mLength || inode != mInode;
    mLastChange = change;
    mLength = length;
    mInode = inode;
    return changed;
}

cFileIcon::~cFileIcon()
{
    DropIcon();
}

void cFileIcon::DropIcon()
{
    if (mIconData)
        RemoveCacheFile(mIconData);
    mIconData = nullptr;
    mWidth = mHeight = 0;
}

void cFileIcon::Test()
{
    cQuietWarnings quiet;
    cMBString const name(mPath, cWString::eUTF8);
    if (RGBABlock* thumbnail = GetXS24(name.Chars())) {
        std::size_t const bytes = std::size_t(thumbnail->width) * std::size_t(thumbnail->height) * sizeof(Pixel);
        mIconData = NewCacheFileData(reinterpret_cast<char const*>(thumbnail->pixels), int(bytes), 0);
        if (mIconData) {
            mWidth = thumbnail->width;
            mHeight = thumbnail->height;
        }
        rgbablock_free(thumbnail);
        FullScan();
        return;
    }
    FastScan();
}

namespace {

// A project file (kind 1) counts the frames of its longest layer; it stays a
// still for its icon.
void ProjectFrames(char const* name, ImageInfo* info)
{
    if (info->kind == nFileKind::kProject)
        if (int const frames = ProjectFileFrameCount(name); frames > 0)
            info->frameCount = frames;
}

// The file's kind and sizes through the one check of what its bytes carry; the
// kind (-1 when refused).
int CheckedInfo(char const* name, ImageInfo* info, bool stillsOnly)
{
    cDeclaredPicture const d = DeclarePicture(name, kDeclareInfoOnly | (stillsOnly ? kDeclareStillsOnly : 0u));
    *info = d.info;
    return d.info.kind;
}

} // namespace

void cFileIcon::FastScan()
{
    if (mQuicklyTested || mMissing)
        return;
    cQuietWarnings quiet;
    cMBString const name(mPath, cWString::eUTF8);
    if (CheckedInfo(name.Chars(), &mInfo, true) >= 0) {
        ProjectFrames(name.Chars(), &mInfo);
        mImage = true;
        mQuicklyTested = true;
        return;
    }
    // The contents did not pass as a still, so the name decides. The answer -1 also marks the full
    // test done, which keeps FullScan from opening the file; after the other answers FullScan can
    // still correct the guess.
    switch (IsExtentionImageFile(name.Chars())) {
    case -1:
        mImage = mAnimation = false;
        mFullyTested = true;
        break;
    case 1:
        mImage = true;
        break;
    case 2:
        mImage = mAnimation = true;
        break;
    default:
        break;
    }
    mQuicklyTested = true;
}

void cFileIcon::FullScan()
{
    if (mFullyTested || mMissing)
        return;
    cQuietWarnings quiet;
    cMBString const name(mPath, cWString::eUTF8);
    mImage = CheckedInfo(name.Chars(), &mInfo, false) >= 0;
    // Taken before ProjectFrames sets the count, so a project's 50 frames do not make it an
    // animation.
    mAnimation = mInfo.frameCount > 1;
    ProjectFrames(name.Chars(), &mInfo);
    mFullyTested = mQuicklyTested = true;
}

// True means the file is gone. A changed file is reset and tested again right here and answers
// false, as the entry is then up to date.
bool cFileIcon::IsFileChanged()
{
    if (!Exists(mPath)) {
        mMissing = true;
        return true;
    }
    if (!ReadStamp())
        return false;
    mInfo = ImageInfo();
    mInfo.kind = -2;
    DropIcon();
    mImage = mAnimation = mFullyTested = mQuicklyTested = mMissing = false;
    Test();
    return false;
}

// Gives -1 for a missing file, 1 for an image or movie and 0 otherwise, as of the entry's last
// test; a known file is not looked at again.
int GetCacheFileFastInfo(cWString const& path)
{
    nOS::cProcessLock& lock = cFileIcon::smLock();
    lock.Lock();
    cFileIcon* icon = Find(path, true);
    int const answer = icon->mMissing ? -1 : (icon->mImage || icon->mAnimation ? 1 : 0);
    lock.Unlock();
    return answer;
}

// True can rest on the file name alone; info then holds the negative kind of the refused check.
bool GetCacheFileFastInfo(cWString const& path, ImageInfo* info)
{
    nOS::cProcessLock& lock = cFileIcon::smLock();
    lock.Lock();
    cFileIcon* icon = Find(path, true);
    icon->FastScan();
    bool const image = icon->mImage;
    if (image && info)
        *info = icon->mInfo;
    lock.Unlock();
    return image;
}

bool GetCacheFileFullInfo(cWString const& path, ImageInfo* info)
{
    if (info)
        info->kind = -1;
    nOS::cProcessLock& lock = cFileIcon::smLock();
    lock.Lock();
    cFileIcon* icon = Find(path, true);
    icon->IsFileChanged();
    icon->FullScan();
    bool const image = icon->mImage;
    if (image && info)
        *info = icon->mInfo;
    lock.Unlock();
    return image;
}

bool GetCacheFileInfo(cWString const& path, int* width, int* height, int* kind)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (kind)
        *kind = -1;
    ImageInfo info;
    if (!GetCacheFileFullInfo(path, &info))
        return false;
    if (width)
        *width = info.width;
    if (height)
        *height = info.height;
    if (kind)
        *kind = info.kind;
    return true;
}

// Takes no lock: the caller holds smLock until done with the entry, which stays the cache's own.
cFileIcon* FindCacheFileIcon(cWString const& path, bool make)
{
    return Find(path, make);
}

// Has to run while the image cache still works, since each entry's destructor removes its pixels
// there. The null pointer lets a later lookup start a new table.
void CloseCacheFileIcon()
{
    if (!sgIcons)
        return;
    for (cFileIcon* icon : sgIcons->entries)
        delete icon;
    delete sgIcons;
    sgIcons = nullptr;
}

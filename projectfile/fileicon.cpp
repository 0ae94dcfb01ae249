/*
 * Makes small pictures of image and movie files and hands out copies from the file-information
 * cache. GetCacheFileIcon finds the cache entry and either copies the pixels it holds or goes
 * through cFileIcon::Load, which runs GereLoadIcon when no cached copy can be had and stores the
 * result. Entries are shared, so both work under cFileIcon's lock. A returned block is new and
 * belongs to the caller.
 */
#include "projectfile/fileicon.h"

#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/declaredpicture.h"
#include "formats/fileformat.h"
#include "formats/imagefilename.h"
#include "formats/layericon.h"
#include "formats/loadimage.h"
#include "formats/thumbnail.h"
#include "platform/mousechange.h"
#include "playback/moviesequence.h"
#include "project/imagecache.h"
#include "project/moviesequence.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/projectfilereaders.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr char const* kNotImages[] = {
    ".exe", ".rla", ".rpf", ".cmd", ".pdf", ".bat", ".com", ".dll", ".rar", ".arj", ".zip", ".tar", ".doc",
    ".txt", ".qrv", ".rtf", ".lnk", ".nfo", ".reg", ".r00", ".r01", ".htm", ".html", ".dot", ".net", ".pwd",
    ".psw", ".dso", ".obj", ".o",   ".mcw", ".wps", ".bak", ".lib", ".mp3", ".wav", ".c",   ".cpp", ".h"};

// Holds the lock for a scope, so that every early return releases it.
class cLocked {
public:
    cLocked() { cFileIcon::smLock().Lock(); }
    ~cLocked() { cFileIcon::smLock().Unlock(); }
    cLocked(cLocked const&) = delete;
    cLocked& operator=(cLocked const&) = delete;
};

// A new block of the entry's cached icon; null without one.
RGBABlock* CachedCopy(cFileIcon* icon)
{
    if (icon->mMissing || !icon->mIconData || icon->mWidth < 1 || icon->mHeight < 1)
        return nullptr;
    RGBABlock* block = AllocBlock(icon->mWidth, icon->mHeight);
    if (!block)
        return nullptr;
    int const bytes = icon->mWidth * icon->mHeight * int(sizeof(Pixel));
    if (GetCacheFileData(icon->mIconData, reinterpret_cast<char*>(block->pixels), bytes) <= 0) {
        rgbablock_free(block);
        return nullptr;
    }
    return block;
}

} // namespace

RGBABlock* GereLoadIcon(char const* name, int frame)
{
    if (!name)
        return nullptr;
    for (char const* ext : kNotImages)
        if (test_ext(name, ext) == 0)
            return nullptr;
    // An icon is made for a listing: what is wrong with the file is said when it
    // is opened.
    cQuietWarnings quiet;
    cBusyPointer busy;
    // A stored thumbnail stands for frame 0 only and is returned at its own size, not scaled to
    // 128.
    if (frame == 0)
        if (RGBABlock* thumbnail = GetXS24(name))
            return thumbnail;
    // The size and kind the file's bytes and the budget carry: a refusal gives no
    // icon, and nothing of the declared size is made.
    cDeclaredPicture const d = DeclarePicture(name);
    int const w = d.info.width, h = d.info.height;
    if (!d)
        return nullptr;
    // An image that cannot be read gives an empty icon: nothing of its declared
    // size is scaled down.
    RGBABlock* image = nullptr;
    bool read = false;
    if (!nFileKind::IsMovie(d.info.kind)) {
        image = LoadOutsideBlock(name);
        read = image != nullptr;
    } else if (MovieSequence* movie = OpenMovieFileSequence(name)) {
        // The block has the declared size, so a movie that opens with another size is not read
        // into it and ends as an empty icon.
        if (movie->mWidth == w && movie->mHeight == h && (image = AllocOutsideBlock(w, h)))
            read = ReadMovieFrame(movie, frame, image);
        if (movie->mClose)
            movie->mClose(movie);
    }
    RGBABlock* icon = nullptr;
    if (read) {
        icon = FaitLayerIconSize(image, 128);
        if (icon)
            nField::BlitTrilinear(image, nField::kFrame, icon, nField::kFrame);
    } else {
        // Of the proportions FaitLayerIconSize gives.
        int const iw = w > h ? 128 : std::max(1, int(std::trunc(double(w) * 128 / h)));
        // The longer side is 128 and the other at least 1: 1920 by 1080 gives 128 by 72, 1 by 1000
        // gives 1 by 128.
        int const ih = w > h ? std::max(1, int(std::trunc(double(h) * 128 / w))) : 128;
        icon = AllocBlock(iw, ih);
    }
    rgbablock_free(image);
    return icon;
}

// Refreshes the entry first, so that an icon of older contents is not returned. A cached copy that
// cannot be read back falls through to making the icon anew.
RGBABlock* cFileIcon::Load()
{
    cLocked lock;
    IsFileChanged();
    if (!mMissing && mIconData)
        if (RGBABlock* copy = CachedCopy(this))
            return copy;
    if (mMissing)
        return nullptr;
    FullScan();
    if (!mImage)
        return nullptr;
    cMBString const name(mPath, cWString::eUTF8);
    RGBABlock* icon = GereLoadIcon(name.Chars(), 0);
    if (!icon) {
        // Remembered until the file's stamp changes: mFullyTested is set by now, so later calls
        // stop at the mImage test without decoding the file again.
        mImage = false;
        return nullptr;
    }
    if (mIconData)
        RemoveCacheFile(mIconData);
    std::size_t const bytes = std::size_t(icon->width) * std::size_t(icon->height) * sizeof(Pixel);
    // When the cache takes no data the sizes become 0 and the caller still gets this icon; the
    // next call makes it again.
    mIconData = NewCacheFileData(reinterpret_cast<char const*>(icon->pixels), int(bytes), 0);
    mWidth = mIconData ? icon->width : 0;
    mHeight = mIconData ? icon->height : 0;
    return icon;
}

// Load locks again on the same thread, so the lock has to allow nested entry. Outside mode 1
// GereLoadIcon is not run, yet an entry made or refreshed by this call may already hold the file's
// stored thumbnail, which is then returned.
RGBABlock* GetCacheFileIcon(cWString const& path, int mode)
{
    cLocked lock;
    cFileIcon* icon = FindCacheFileIcon(path, mode != 2);
    if (!icon)
        return nullptr;
    if (mode == 1)
        return icon->Load();
    icon->IsFileChanged();
    return CachedCopy(icon);
}

// The file browser's icon of a file, made as its listing makes it.
cPanelLoad FileIconLoad()
{
    return cPanelLoad{"file browser icon",
                      [](char const* path) {
                          RGBABlock* icon = GetCacheFileIcon(cWString(path, cWString::eUTF8), 1);
                          rgbablock_free(icon);
                          return icon ? 1 : 0;
                      },
                      true};
}

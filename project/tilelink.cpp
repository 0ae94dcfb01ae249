#include "project/tilelink.h"

#include "core/array.h"
#include "project/imagecache.h"

#include <cstring>
#include <new>

namespace {

constexpr int kSlabTiles = 8192;

// Slabs live until the process ends: sequences may still be released by other
// objects' destructors at exit.
cVoidArrayPtr* sgAllocTiles = nullptr;
cTileLink* sgFreeTiles = nullptr;
int sgTilesInUse = 0;

bool GrowSlabs()
{
    if (!sgAllocTiles) {
        sgAllocTiles = new (std::nothrow) cVoidArrayPtr;
        if (!sgAllocTiles)
            return false;
    }
    cTileLink* slab = new (std::nothrow) cTileLink[kSlabTiles];
    if (!slab)
        return false;
    sgAllocTiles->Append(slab);
    for (int i = kSlabTiles - 1; i >= 0; --i) {
        slab[i].mNextFree = sgFreeTiles;
        sgFreeTiles = &slab[i];
    }
    return true;
}

// Whether the packed bytes are rows of one run each of the same number of transparent
// pixels: the run width and the rows, or 0 for anything else.
void ClearRuns(char const* bytes, int length, short* width, short* rows)
{
    *width = *rows = 0;
    if (length < 5 || length % 5 != 0 || length / 5 > 0x7fff)
        return;
    const int c = static_cast<signed char>(bytes[0]);
    if (c >= 0 || c == -128)
        return;
    for (int at = 0; at < length; at += 5)
        if (bytes[at] != bytes[0] || bytes[at + 1] != 0 || bytes[at + 2] != 0 || bytes[at + 3] != 0 ||
            bytes[at + 4] != 0)
            return;
    *width = short(1 - c);
    *rows = short(length / 5);
}

// Whether every pixel the packed runs hold has alpha 255 (the low byte of a pixel).
bool OpaqueRuns(char const* bytes, int length)
{
    if (length < 5)
        return false;
    for (int at = 0; at < length;) {
        const int c = static_cast<signed char>(bytes[at++]);
        if (c == -128)
            continue;
        const int n = c >= 0 ? c + 1 : 1;
        if (length - at < 4 * n)
            return false;
        for (int i = 0; i < n; ++i, at += 4)
            if (static_cast<unsigned char>(bytes[at]) != 0xff)
                return false;
    }
    return true;
}

} // namespace

cTileLink* cTileLink::Alloc()
{
    if (!sgFreeTiles && !GrowSlabs())
        return nullptr;
    cTileLink* tile = sgFreeTiles;
    sgFreeTiles = tile->mNextFree;
    std::memset(static_cast<void*>(tile), 0, sizeof *tile);
    ++sgTilesInUse;
    return tile;
}

cTileLink* cTileLink::Store(char const* bytes, int length, int kind)
{
    return Make(bytes, length, [&] { return NewCacheFileData(bytes, length, kind); });
}

void cTileLink::NoteClear(char const* bytes, int length)
{
    ClearRuns(bytes, length, &mClearWidth, &mClearRows);
    mOpaque = OpaqueRuns(bytes, length);
    mReadsWhole = 0;
}

void cTileLink::Free()
{
    mNextFree = sgFreeTiles;
    sgFreeTiles = this;
    --sgTilesInUse;
}

void cTileLink::Release()
{
    if (--mRefCount > 0)
        return;
    RemoveCacheFile(mData);
    mData = nullptr;
    mLength = 0;
    Free();
}

bool cTileLink::Holds(char const* bytes, int length) const
{
    return mLength == length && CmpCacheData(mData, bytes, length) == 1;
}

int TilesInUse()
{
    return sgTilesInUse;
}

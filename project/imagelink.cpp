/*
 * Keeps an image's tile links and its icon, which is stored as a packed record in the image cache.
 * An icon block is packed by SetIcon, matched against the icons of other links so that equal ones
 * share one counted tile, and unpacked again by GetIcon. Links are counted too and delete
 * themselves on the last Release.
 */
#include "project/imagelink.h"

#include "formats/deeppack.h"
#include "project/imagecache.h"
#include "project/packanim.h"
#include "project/intern/tilelink.h"
#include "raster/blockbuffer.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <cstdlib>
#include <new>

namespace {

// An icon equal to the icon of one of the links, or null.
cTileLink* SameIcon(char const* packed, int length, std::initializer_list<cImageLink const*> links)
{
    for (cImageLink const* other : links)
        if (other && other->Icon() && other->Icon()->Holds(packed, length))
            return other->Icon();
    return nullptr;
}

} // namespace

cImageLink::cImageLink(cPackAnim const* anim, RGBABlock* icon, std::initializer_list<cImageLink const*> shareWith)
{
    const int n = anim ? anim->NumTile() : 0;
    if (n > 0) {
        // The trailing parentheses set all entries to null, so the destructor can run over tiles
        // that were never filled in.
        mTiles = new (std::nothrow) cTileLink*[n]();
        if (mTiles)
            mNumTile = n;
        else
            mNumTile = -1; // invalid: never installed
    }
    SetIcon(icon, shareWith);
}

// Takes ownership of the block and frees it whether or not packing worked. After a failure mIcon
// is null, and GetIcon then answers with a cleared block.
void cImageLink::SetIcon(RGBABlock* icon, std::initializer_list<cImageLink const*> shareWith)
{
    ReleaseTile(mIcon);
    mIcon = nullptr;
    mIconWidth = mIconHeight = 0;
    if (!icon)
        return;
    const int w = icon->width, h = icon->height;
    if (w > 0 && h > 0 && icon->pixels) {
        cBlockBuffer const packed(std::size_t(DeepPackBound(w * h)));
        if (!packed.Empty()) {
            const int length = DeepPack(icon->pixels, packed.As<signed char>(), w * h);
            (void)SetIcon(packed.As<char>(), length, w, h, shareWith); // not stored: no icon, as for none
        }
    }
    rgbablock_free(icon);
}

cImageLink::~cImageLink()
{
    ReleaseTile(mIcon);
    for (int t = 0; t < mNumTile; ++t)
        ReleaseTile(mTiles[t]);
    delete[] mTiles;
}

void cImageLink::Release()
{
    if (--mRefCount > 0)
        return;
    delete this;
}

int cImageLink::IconLength() const
{
    return mIcon ? mIcon->mLength : 0;
}

bool cImageLink::SetIcon(char const* packed, int length, int w, int h, std::initializer_list<cImageLink const*> shareWith)
{
    ReleaseTile(mIcon);
    mIcon = nullptr;
    mIconWidth = w;
    mIconHeight = h;
    // SameIcon hands back a borrowed pointer, so this link has to add its own reference, which
    // ReleaseTile later gives up.
    if (cTileLink* same = SameIcon(packed, length, shareWith)) {
        same->AddRef();
        mIcon = same;
        return true;
    }
    mIcon = cTileLink::Store(packed, length, 0);
    return mIcon != nullptr;
}

void cImageLink::GetIcon(RGBABlock* block) const
{
    if (!block || !block->pixels)
        return;
    const int w = mIconWidth, h = mIconHeight;
    if (!mIcon || w < 1 || h < 1) {
        block->Clear();
        return;
    }
    const int length = mIcon->mLength;
    cBlockBuffer const packed(std::size_t(length) + 64);
    RGBABlock* target = block;
    RGBABlock* temp = nullptr;
    if (block->width != w || block->height != h)
        target = temp = AllocBlockFast(w, h);
    // An icon of the block's own size is unpacked straight into it, another size by way of temp.
    // If a buffer, the cache read or the unpacking fails, the block is cleared, so no
    // half-unpacked pixels remain.
    bool ok = !packed.Empty() && target && GetCacheFileData(mIcon->mData, packed.As<char>(), length) == 1 &&
              DecompressPixel(target->pixels, packed.Data(), std::size_t(length), w * h) != nullptr;
    if (ok && temp)
        nField::Blit(temp, nField::kFrame, block, nField::kFrame);
    else if (!ok)
        block->Clear();
    rgbablock_free(temp);
}

/*
 * Keeps a sequence of equally sized images as a doubly linked list, guarded by one lock that all
 * sequences share. An image refers to stored tiles (mLink), to a frame of a clip (mParent), or to
 * neither, which reads as a clear picture. Copying, pasting and duplicating share these references
 * instead of pixels, and storing a block replaces a clip frame by tiles. Positions are found by
 * walking from a remembered image, the cursor, which inserting and unlinking must keep true or
 * drop. Methods that take the lock call others that take it again, so it has to admit re-entry by
 * its own thread.
 */
#include "project/packanim.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/processlock.h"
#include "core/uniqueid.h"
#include "core/wstring.h"
#include "project/currentproject.h"
#include "project/imagelink.h"
#include "project/outsidesizes.h"
#include "project/packimage.h"
#include "project/intern/packscratch.h"
#include "project/sourceclip.h"
#include "project/intern/tilelink.h"
#include "project/workgauge.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Made before main and never destroyed: threads and static owners of sequences may
// still use it while the program ends.
nOS::cProcessLock& TheLock()
{
    static nOS::cProcessLock* lock = new nOS::cProcessLock;
    return *lock;
}
// Nothing reads this reference: its initializer calls TheLock, and that is what makes the lock
// during start-up instead of at the first use.
[[maybe_unused]] nOS::cProcessLock const& sgLock = TheLock();

// A null name becomes an empty string, so mName is never null; the destructor frees the copy with
// delete[].
char* CopyName(char const* name)
{
    const std::size_t n = name ? std::strlen(name) : 0;
    char* copy = new char[n + 1];
    if (n)
        std::memcpy(copy, name, n);
    copy[n] = 0;
    return copy;
}

// The image is in no list yet. Its identifiers are new; a caller that copies a picture puts the
// source's mDataAuid over the one made here.
cPackImage* MakeImage()
{
    cPackImage* image = new cPackImage;
    image->mId = GetUniqueID();
    image->mAuid = cAuid(true, "<AUTO>");
    image->mDataAuid = cAuid(true, "<AUTO>");
    return image;
}

// Makes dst share src's pixels or clip frame.
void Share(cPackImage const* src, cPackImage* dst)
{
    // dst must be a fresh image, since a reference it already held would be overwritten without
    // being released. A clear src leaves dst clear.
    if (src->mParent)
        dst->mParent = ParentAddRef(src->mParent);
    else if (src->mLink) {
        src->mLink->AddRef();
        dst->mLink = src->mLink;
    }
}

// Gives back the references that Share or a store took. The neighbours are not touched, so the
// image is unlinked first, or the whole list goes with it.
void Dispose(cPackImage* image)
{
    ParentRemoveRef(image->mParent);
    ReleaseLink(image->mLink);
    delete image;
}

} // namespace

nOS::cProcessLock const& cPackAnim::Lock()
{
    return TheLock();
}

cPackAnim::cPackAnim(char const* name, int w, int h, double ratio)
    : mId(GetUniqueID()), mName(CopyName(name)), mWidth(w), mHeight(h), mRatio(ratio)
{
}

// The converted name is a temporary that lives until the delegated constructor has copied it.
cPackAnim::cPackAnim(cWString const& name, int w, int h, double ratio)
    : cPackAnim(cMBString(name).Chars(), w, h, ratio)
{
}

// Makes one image per frame of the clip, each with its own reference; no pixels are read here. A
// null link gives an empty sequence.
cPackAnim::cPackAnim(int w, int h, cPackAnimParent** link) : cPackAnim("", w, h, CurrentProjectPixelRatio())
{
    nOS::cLockGuard guard(Lock());
    const int n = link ? ParentImageCount(link) : 0;
    cPackImage* last = nullptr;
    for (int i = 0; i < n; ++i) {
        cPackImage* image = MakeImage();
        image->mParent = ParentAddRef(ParentImage(link, i));
        InsertAfter(last, image);
        last = image;
    }
}

cPackAnim::~cPackAnim()
{
    nOS::cLockGuard guard(Lock());
    for (cPackImage* image = mFirst; image;) {
        // Read before Dispose deletes the image that holds it.
        cPackImage* next = image->mNext;
        Dispose(image);
        image = next;
    }
    mFirst = nullptr;
    mCount = 0;
    delete[] mName;
    FreePackScratch();
}

cPackAnim* cPackAnim::Clone() const
{
    nOS::cLockGuard guard(Lock());
    cPackAnim* copy = new cPackAnim(mName, mWidth, mHeight, mRatio);
    cPackImage* last = nullptr;
    for (cPackImage const* image = mFirst; image; image = image->mNext) {
        cPackImage* dup = MakeImage();
        Share(image, dup);
        // Same pixels, same data identifier; mId and mAuid stay the copy's own.
        dup->mDataAuid = image->mDataAuid;
        copy->InsertAfter(last, dup);
        last = dup;
    }
    return copy;
}

int cPackAnim::TilesAcross() const
{
    // Rounds up, so a partly covered column counts: with a tile of 64, a width of 130 gives (130 +
    // 63) / 64 = 3.
    return mWidth < 1 ? 0 : (mWidth + kTileSize - 1) / kTileSize;
}

int cPackAnim::NumTile() const
{
    if (mWidth < 1 || mHeight < 1)
        return 0;
    return TilesAcross() * ((mHeight + kTileSize - 1) / kTileSize);
}

// Tiles are numbered row by row, and those at the right and bottom edges are cut to the image.
// With a tile of 64 and an image of 130 x 100, tile 5 is column 2 of row 1: x 128, y 64, w 2, h
// 36. The image must have at least one pixel, as the column count is a divisor.
void TileRect(cPackAnim const* anim, int t, int* x, int* y, int* w, int* h)
{
    const int across = anim->TilesAcross();
    *x = (t % across) * cPackAnim::kTileSize;
    *y = (t / across) * cPackAnim::kTileSize;
    *w = std::min(cPackAnim::kTileSize, anim->Width() - *x);
    *h = std::min(cPackAnim::kTileSize, anim->Height() - *y);
}

// A null `after` puts the image at the front; otherwise `after` must belong to this sequence.
void cPackAnim::InsertAfter(cPackImage* after, cPackImage* image)
{
    // The new image's place when it is known, so that appending stays linear.
    int const pos = !after ? 0 : after == mCacheImage ? mCachePos + 1 : -1;
    image->mPrev = after;
    image->mNext = after ? after->mNext : mFirst;
    if (image->mNext)
        image->mNext->mPrev = image;
    if (after)
        after->mNext = image;
    else
        mFirst = image;
    ++mCount;
    // With the place unknown the cursor is dropped, because the insertion may have shifted the
    // position it remembers.
    mCacheImage = pos >= 0 ? image : nullptr;
    mCachePos = pos;
}

// Takes the image out without freeing it. The cursor goes too: it may be this image, or one behind
// it whose position has just dropped by one.
void cPackAnim::Unlink(cPackImage* image)
{
    if (image->mPrev)
        image->mPrev->mNext = image->mNext;
    else
        mFirst = image->mNext;
    if (image->mNext)
        image->mNext->mPrev = image->mPrev;
    image->mPrev = image->mNext = nullptr;
    --mCount;
    mCacheImage = nullptr;
    mCachePos = -1;
}

cPackImage* cPackAnim::FindImage(int pos)
{
    return const_cast<cPackImage*>(static_cast<cPackAnim const*>(this)->FindImage(pos));
}

// Takes no lock itself, yet moves the cursor even on a const sequence, so callers hold Lock()
// first. A position out of range gives null.
cPackImage const* cPackAnim::FindImage(int pos) const
{
    if (pos < 0 || pos >= mCount)
        return nullptr;
    cPackImage* image = mFirst;
    int at = 0;
    // The walk only goes forward, so the cursor helps from its own position on: at 10 it reaches
    // 12 in two steps, while 9 is walked from the front.
    if (mCacheImage && mCachePos >= 0 && mCachePos <= pos) {
        image = mCacheImage;
        at = mCachePos;
    }
    while (image && at < pos) {
        image = image->mNext;
        ++at;
    }
    if (image) {
        mCacheImage = image;
        mCachePos = pos;
    }
    return image;
}

// Sharing and swapping hand over tile links without repacking, which needs the same size and the
// same tile grid on both sides.
bool cPackAnim::Compatible(cPackAnim const* other) const
{
    return other && other->mWidth == mWidth && other->mHeight == mHeight && other->mTileSize == mTileSize;
}

// Blocks are never scaled or cropped here: another size, a null block or one without pixels does
// not fit.
bool cPackAnim::FitsBlock(RGBABlock const* block) const
{
    return block && block->pixels && block->width == mWidth && block->height == mHeight;
}

cPackImage* cPackAnim::NewImage(int pos)
{
    nOS::cLockGuard guard(Lock());
    // The new image follows position pos. In a sequence of three, pos 7 is cut to 2 and appends; a
    // negative pos, or an empty sequence, inserts at the front.
    const int p = std::min(pos, mCount - 1);
    cPackImage* image = MakeImage();
    InsertAfter(p < 0 ? nullptr : FindImage(p), image);
    return image;
}

int cPackAnim::PutNewImage(RGBABlock const* block, int pos, int flags)
{
    nOS::cLockGuard guard(Lock());
    cPackImage* image = NewImage(pos);
    // Without a block the new image stays clear, and that counts as success.
    if (!block)
        return image->mId;
    if (!FitsBlock(block))
        return 0;
    return CompressImageKeyAndUpdateLink(image, block, flags) ? image->mId : 0;
}

int cPackAnim::PutImage(RGBABlock const* block, int pos, int flags)
{
    return PutImageChange(block, pos, flags, nullptr);
}

int cPackAnim::PutImageChange(RGBABlock const* block, int pos, int flags, unsigned char* dirty)
{
    nOS::cLockGuard guard(Lock());
    cPackImage* image = FindImage(pos);
    if (!image || !FitsBlock(block))
        return 0;
    // The clip link goes once the pixels are stored: a failed store keeps it.
    cPackAnimParent** parent = image->mParent;
    // The store sees an image without a clip frame. Meanwhile the local pointer holds the
    // reference, which is then either released or put back, never both.
    image->mParent = nullptr;
    const int stored = dirty ? CompressImageKeyAndUpdateLinkChange(image, block, flags, dirty)
                             : CompressImageKeyAndUpdateLink(image, block, flags);
    if (stored)
        ParentRemoveRef(parent);
    else
        image->mParent = parent;
    return stored;
}

int cPackAnim::RemoveImage(int pos)
{
    nOS::cLockGuard guard(Lock());
    cPackImage* image = FindImage(pos);
    if (!image)
        return 0;
    // Unlinking comes first, while the neighbours' pointers can still be joined across the image.
    Unlink(image);
    Dispose(image);
    return 1;
}

// The copy lands directly after the original and shares its picture; storing into one of them
// later changes that image's own reference.
int cPackAnim::DuplicateImage(int pos)
{
    nOS::cLockGuard guard(Lock());
    cPackImage* image = FindImage(pos);
    if (!image)
        return 0;
    cPackImage* dup = MakeImage();
    Share(image, dup);
    dup->mDataAuid = image->mDataAuid;
    InsertAfter(image, dup);
    return 1;
}

int cPackAnim::PasteImage(cPackAnim* src, int srcPos, cPackAnim* dst, int dstPos)
{
    nOS::cLockGuard guard(Lock());
    if (!src || !src->Compatible(dst))
        return 0;
    cPackImage const* from = src->FindImage(srcPos);
    if (!from)
        return 0;
    cPackImage* image = MakeImage();
    Share(from, image);
    // Here dstPos is the position the new image takes, unlike in NewImage: with five images,
    // dstPos 2 inserts after image 1. Zero or less goes to the front, anything past the end is
    // appended.
    const int p = std::min(dstPos - 1, dst->mCount - 1);
    dst->InsertAfter(p < 0 ? nullptr : dst->FindImage(p), image);
    return image->mId;
}

int cPackAnim::SwapImage(cPackAnim* a, int posA, cPackAnim* b, int posB)
{
    nOS::cLockGuard guard(Lock());
    if (!a || !a->Compatible(b))
        return 0;
    cPackImage* x = a->FindImage(posA);
    cPackImage* y = b->FindImage(posB);
    if (!x || !y)
        return 0;
    // Only contents and identifiers change places; the nodes stay in their lists, so counts,
    // neighbours and both cursors remain valid. An identifier travels with its picture, and
    // GetImagePos then finds it at the new place.
    std::swap(x->mLink, y->mLink);
    std::swap(x->mParent, y->mParent);
    std::swap(x->mId, y->mId);
    std::swap(x->mAuid, y->mAuid);
    std::swap(x->mDataAuid, y->mDataAuid);
    return 1;
}

// Compares what the images refer to, not their pixels: equal pictures stored separately give 0,
// two clear images give 1. A missing position also gives 0.
int cPackAnim::CmpImage(int p1, int p2)
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* a = FindImage(p1);
    cPackImage const* b = FindImage(p2);
    if (!a || !b)
        return 0;
    if (a->mParent || b->mParent)
        return a->mParent == b->mParent ? 1 : 0;
    return a->mLink == b->mLink ? 1 : 0;
}

int cPackAnim::GetImage(RGBABlock* block, int pos)
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* image = FindImage(pos);
    if (!image || !FitsBlock(block))
        return 0;
    if (image->mLink)
        return UnpackTiles(image->mLink, block);
    if (image->mParent)
        return ParentGetImage(image->mParent, block);
    // Neither tiles nor a clip frame: the picture is clear, and reading it succeeds.
    block->Clear();
    return 1;
}

int cPackAnim::BlendImage(RGBABlock* block, int pos, int density)
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* image = FindImage(pos);
    if (!image || !FitsBlock(block))
        return 0;
    if (image->mLink)
        return BlendTiles(image->mLink, block, density);
    if (image->mParent)
        return ParentBlendImage(image->mParent, block, density);
    // A clear image adds nothing, so the block is left as it was and the call succeeds.
    return 1;
}

// The block need not have the sequence's size. A missing position gives a cleared block like a
// clear image does; only a null block is answered with null.
RGBABlock* cPackAnim::GetIcon(int pos, RGBABlock* block)
{
    nOS::cLockGuard guard(Lock());
    if (!block)
        return nullptr;
    cPackImage const* image = FindImage(pos);
    if (image && image->mParent)
        return ParentGetIcon(image->mParent, block);
    if (image && image->mLink)
        image->mLink->GetIcon(block);
    else
        block->Clear();
    return block;
}

int cPackAnim::GetImageID(int pos)
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* image = FindImage(pos);
    return image ? image->mId : 0;
}

cAuid cPackAnim::GetImageAuid(int pos) const
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* image = FindImage(pos);
    return image ? image->mAuid : cAuid();
}

cAuid cPackAnim::GetImageDataAuid(int pos) const
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* image = FindImage(pos);
    return image ? image->mDataAuid : cAuid();
}

int cPackAnim::GetImagePos(int id)
{
    nOS::cLockGuard guard(Lock());
    // The cursor is tried first, and a successful search moves it, so a FindImage at the returned
    // position needs no walk.
    if (mCacheImage && mCacheImage->mId == id)
        return mCachePos;
    int pos = 0;
    for (cPackImage* image = mFirst; image; image = image->mNext, ++pos)
        if (image->mId == id) {
            mCacheImage = image;
            mCachePos = pos;
            return pos;
        }
    return -1;
}

namespace {

// The image's part of the tile memory: each tile's bytes are divided among the tile's users, then
// the sum among the images sharing the link. Tiles of 1000 bytes with two users and 300 with one,
// under a link shared by two, give (500 + 300) / 2 = 400.
double ImageShare(cImageLink const* link)
{
    std::int64_t sum = 0;
    for (int t = 0; t < link->NumTile(); ++t)
        if (cTileLink const* tile = link->Tile(t))
            sum += tile->mLength / tile->mRefCount;
    return double(sum) / double(link->RefCount());
}

} // namespace

// A negative pos asks for the whole sequence. Clip frames and clear images count nothing; the sum
// is cut to an integer only at the end, so small shares are not lost one by one.
std::int64_t cPackAnim::StatImage(int pos)
{
    nOS::cLockGuard guard(Lock());
    if (pos >= 0) {
        cPackImage const* image = FindImage(pos);
        return image && image->mLink ? std::int64_t(ImageShare(image->mLink)) : 0;
    }
    double total = 0;
    for (cPackImage const* image = mFirst; image; image = image->mNext)
        if (image->mLink)
            total += ImageShare(image->mLink);
    return std::int64_t(total);
}

// Turns clip frames into stored pixels: all of them for a null clip, else those ParentCmp does not
// put below it. The total only scales the gauge.
int cPackAnim::Preload(cPackAnimParent** clip, int total)
{
    nOS::cLockGuard guard(Lock());
    if (total == 0)
        total = mCount;
    // The frames become pixels in the image cache: a sequence it cannot hold is left linked.
    long long linked = 0;
    // This condition must select the same images as the loop below, or the room asked for would
    // not match what gets stored.
    for (cPackImage* image = mFirst; image; image = image->mNext)
        linked += image->mParent && !(clip && ParentCmp(image->mParent, clip) < 0) ? 1 : 0;
    if (linked > 0)
        if (cLoadRefusal const refused = SequenceStoreRefusal(mWidth, mHeight, linked)) {
            WarnLoadRefusal(refused);
            return 0;
        }
    bool started = false, openedGauge = false;
    RGBABlock* work = nullptr;
    int result = 1, done = 0, pos = 0;
    // Storing changes an image's references but not its node, so the walk stays valid. GetImage
    // leaves the cursor at pos, where PutImage finds the image at once.
    for (cPackImage* image = mFirst; image; image = image->mNext, ++pos) {
        if (!image->mParent || (clip && ParentCmp(image->mParent, clip) < 0))
            continue;
        // The gauge and the work block wait for the first frame to convert; a sequence with none
        // returns 1 without either.
        if (!started) {
            started = true;
            if (!nWorkGauge::IsOn()) {
                nWorkGauge::On(GetLocalString(2960));
                openedGauge = true;
            }
            work = AllocOutsideBlock(mWidth, mHeight);
        }
        // A frame that cannot be read or stored keeps its link; the walk reports it.
        if (!work || !GetImage(work, pos) || !PutImage(work, pos, 0))
            result = 0;
        // A stop requested through the gauge ends the walk with 0; frames converted so far stay
        // converted.
        if (nWorkGauge::Trace(++done, total)) {
            result = 0;
            break;
        }
    }
    rgbablock_free(work);
    // A gauge that was already on belongs to the caller and is left on.
    if (openedGauge)
        nWorkGauge::Off();
    return result;
}

// Returns the number of images with a clip frame, one touch for each, even where several come from
// the same clip.
int cPackAnim::TouchParent()
{
    nOS::cLockGuard guard(Lock());
    int n = 0;
    for (cPackImage* image = mFirst; image; image = image->mNext)
        if (image->mParent) {
            ParentTouch(image->mParent);
            ++n;
        }
    return n;
}

cPackAnim* AnimInitAnimEx(char const* name, int w, int h)
{
    return new cPackAnim(name ? cWString(name, cWString::eDefault) : cWString(), w, h, CurrentProjectPixelRatio());
}

cPackAnim* AnimInitAnim(char const* name)
{
    int w = 0, h = 0;
    CurrentPageSize(&w, &h);
    return AnimInitAnimEx(name, w, h);
}

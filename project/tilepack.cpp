// Cutting a block into packed 64x64 tiles shared with the tiles most likely to be
// equal, and drawing them back.
#include "project/packanim.h"

#include "blend/rledecode.h"
#include "core/processlock.h"
#include "formats/layericon.h"
#include "formats/deeppack.h"
#include "project/imagecache.h"
#include "project/imagelink.h"
#include "project/packimage.h"
#include "project/packscratch.h"
#include "project/tilelink.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// A tile of at most 64 x 64 pixels packs into at most 64 rows of 4 * 64 + 1 bytes.
constexpr int kTileBound = 64 * 257;
static_assert(kTileBound >= 64 * DeepPackBound(64));

// Tiles of a band are packed and unpacked side by side, in groups of at most this many, so
// that the block is read and written row after row as it lies in memory instead of in columns
// of 64 pixels whose rows lie a block row apart. A wider band is cut into groups of equal size.
constexpr int kGroupTiles = 32;

int GroupSize(int across)
{
    const int groups = (across + kGroupTiles - 1) / kGroupTiles;
    return (across + groups - 1) / groups;
}

// The tiles of the group holding tile t: the first and how many.
void GroupOf(int t, int across, int group, int* first, int* count)
{
    const int col = t % across;
    *first = t - col % group;
    *count = std::min(group, across - (col - col % group));
}

// The pixels of the tiles first ... first + count - 1 (of one band) at their place in the block.
Pixel* GroupPixels(cPackAnim const* anim, RGBABlock const* block, int first, int count, int* w, int* h)
{
    int x, y, tw;
    TileRect(anim, first, &x, &y, &tw, h);
    *w = std::min(count * cPackAnim::kTileSize, anim->Width() - x);
    return block->pixels + std::size_t(y) * block->width + x;
}

void ClearRect(RGBABlock* block, int x, int y, int w, int h)
{
    for (int row = 0; row < h; ++row)
        std::memset(block->pixels + std::size_t(y + row) * block->width + x, 0, std::size_t(w) * sizeof(Pixel));
}

void ClearTile(cPackAnim const* anim, RGBABlock* block, int t)
{
    int x, y, w, h;
    TileRect(anim, t, &x, &y, &w, &h);
    ClearRect(block, x, y, w, h);
}

int PackTile(cPackAnim const* anim, RGBABlock const* block, int t, signed char* out)
{
    int x, y, w, h;
    TileRect(anim, t, &x, &y, &w, &h);
    return DeepPackRect(block->pixels + std::size_t(y) * block->width + x, out, w, h, block->width - w);
}

// Packs the tiles of a block for storing, asked for in increasing order: with a group buffer
// (GroupBytes) a group of a band at a time, each tile into a slot of its own; without, one
// tile at a time into the tile buffer.
class cTilePacker {
public:
    static int GroupBytes(cPackAnim const* anim) { return GroupSize(anim->TilesAcross()) * kTileBound; }

    cTilePacker(cPackAnim const* anim, RGBABlock const* block, signed char* groupBuf, signed char* tileBuf)
        : mAnim(anim), mBlock(block), mGroupBuf(groupBuf), mTileBuf(tileBuf), mAcross(anim->TilesAcross()),
          mGroup(GroupSize(mAcross))
    {
    }

    // The packed bytes of tile t and their length. needed(u) tells whether tile u of t's group
    // will be asked for; the others are not packed.
    template <class Needed>
    signed char const* Tile(int t, int* length, Needed needed)
    {
        if (!mGroupBuf) {
            *length = PackTile(mAnim, mBlock, t, mTileBuf);
            return mTileBuf;
        }
        if (t >= mEnd) {
            int count, w, h;
            GroupOf(t, mAcross, mGroup, &mFirst, &count);
            signed char* outs[kGroupTiles];
            for (int k = 0; k < count; ++k)
                outs[k] = needed(mFirst + k) ? mGroupBuf + std::size_t(k) * kTileBound : nullptr;
            Pixel const* pixels = GroupPixels(mAnim, mBlock, mFirst, count, &w, &h);
            DeepPackBand(pixels, mBlock->width, w, h, cPackAnim::kTileSize, outs, mLengths);
            mEnd = mFirst + count;
        }
        *length = mLengths[t - mFirst];
        return mGroupBuf + std::size_t(t - mFirst) * kTileBound;
    }

private:
    cPackAnim const* mAnim;
    RGBABlock const* mBlock;
    signed char* mGroupBuf;
    signed char* mTileBuf;
    int mAcross, mGroup;
    int mFirst = 0, mEnd = 0;
    int mLengths[kGroupTiles] = {};
};

// The first of the candidate tiles that holds these bytes, or null.
cTileLink* Match(char const* bytes, int length, std::initializer_list<cTileLink*> candidates)
{
    for (cTileLink* tile : candidates)
        if (tile && tile->Holds(bytes, length))
            return tile;
    return nullptr;
}

cTileLink* TileOf(cImageLink const* link, int t)
{
    return link && t >= 0 && t < link->NumTile() ? link->Tile(t) : nullptr;
}

cImageLink* NeighbourLink(cPackImage const* image)
{
    return image ? image->mLink : nullptr;
}

} // namespace

RGBABlock* cPackAnim::MakeIcon(RGBABlock const* block) const
{
    return FaitLayerIconSize(block, cImageLink::kIconSize);
}

int cPackAnim::CompressImageKeyAndUpdateLink(cPackImage* image, RGBABlock const* block, int flags)
{
    nOS::cLockGuard guard(Lock());
    if (!image || !FitsBlock(block))
        return 0;
    cImageLink* current = image->mLink;
    cImageLink* prev = NeighbourLink(image->mPrev);
    cImageLink* next = NeighbourLink(image->mNext);
    cImageLink* link = new (std::nothrow) cImageLink(this, nullptr);
    if (!link)
        return 0;
    if (!link->Valid()) {
        link->Release();
        return 0;
    }
    if (link->NumTile() == 0) {
        link->Release();
        return image->mLink ? 1 : 0;
    }
    // The band groups go to the shared scratch buffer; when it cannot be had, each tile is
    // packed on its own into a buffer here.
    signed char packed[kTileBound];
    const int groupBytes = cTilePacker::GroupBytes(this);
    cTilePacker packer(this, block,
                       GrowPackScratch(groupBytes, groupBytes + 64) ? reinterpret_cast<signed char*>(PackScratch())
                                                                    : nullptr,
                       packed);
    bool changed = false;
    for (int t = 0; t < link->NumTile(); ++t) {
        int length;
        char const* bytes = reinterpret_cast<char const*>(packer.Tile(t, &length, [](int) { return true; }));
        cTileLink* tile = Match(bytes, length, {TileOf(current, t)});
        if (!tile) {
            changed = true;
            tile = Match(bytes, length, {TileOf(link, t - 1), TileOf(prev, t), TileOf(next, t)});
        }
        if (tile) {
            tile->AddRef();
        } else if (!(tile = cTileLink::Store(bytes, length, flags & 1))) {
            // The cache is full or failing: nothing is installed, the image stays as it was.
            link->Release();
            return 0;
        }
        link->SetTile(t, tile);
    }
    if (!changed) {
        link->Release();
        return 1;
    }
    link->SetIcon(MakeIcon(block), {current, prev, next});
    ReleaseLink(current);
    image->mLink = link;
    image->mDataAuid = cAuid(true, "<AUTO>");
    return 1;
}

int cPackAnim::CompressImageKeyAndUpdateLinkChange(cPackImage* image, RGBABlock const* block, int flags,
                                                   unsigned char* dirty, bool)
{
    nOS::cLockGuard guard(Lock());
    if (!image || !FitsBlock(block))
        return 0;
    // The band groups go to the scratch buffer; when it cannot hold them, one tile at a time.
    const int groupBytes = cTilePacker::GroupBytes(this);
    const bool grouped = GrowPackScratch(groupBytes, groupBytes + 64);
    if (!grouped && !GrowPackScratch(24576, 24640))
        return 0;
    cImageLink* current = image->mLink;
    cImageLink* prev = NeighbourLink(image->mPrev);
    cImageLink* next = NeighbourLink(image->mNext);
    cImageLink* link = new (std::nothrow) cImageLink(this, nullptr);
    if (!link)
        return 0;
    if (!link->Valid()) {
        link->Release();
        return 0;
    }
    signed char* scratch = reinterpret_cast<signed char*>(PackScratch());
    cTilePacker packer(this, block, grouped ? scratch : nullptr, scratch);
    // A clean tile that the image holds is shared without packing.
    auto clean = [&](int t) { return dirty && dirty[t] == 0 ? TileOf(current, t) : nullptr; };
    bool changed = false;
    for (int t = 0; t < link->NumTile(); ++t) {
        cTileLink* tile = clean(t);
        if (!tile) {
            int length;
            char const* bytes =
                reinterpret_cast<char const*>(packer.Tile(t, &length, [&](int u) { return !clean(u); }));
            tile = Match(bytes, length, {TileOf(current, t)});
            if (!tile) {
                changed = true;
                tile = Match(bytes, length, {TileOf(link, t - 1), TileOf(prev, t), TileOf(next, t)});
            }
            if (!tile) {
                if (!(tile = cTileLink::Store(bytes, length, flags & 1))) {
                    link->Release();
                    return 0;
                }
                link->SetTile(t, tile);
                continue;
            }
        }
        tile->AddRef();
        link->SetTile(t, tile);
    }
    link->SetIcon(MakeIcon(block), {current, prev, next});
    ReleaseLink(current);
    image->mLink = link;
    if (changed)
        image->mDataAuid = cAuid(true, "<AUTO>");
    if (dirty)
        std::memset(dirty, 0, std::size_t(link->NumTile()));
    return image->mLink ? 1 : 0;
}

namespace {

// Reads tile t into the block at its place: 1, 0 when its bytes cannot be fetched or read (the
// tile is then cleared), -1 when the scratch buffer cannot hold them.
int UnpackTile(cPackAnim const* anim, cTileLink const* tile, RGBABlock* block, int t)
{
    const int length = tile->mLength;
    if (PackScratchSize() < length && !GrowPackScratch(length + 64, length + 64))
        return -1;
    DeepTileRows rows{reinterpret_cast<unsigned char const*>(PackScratch()), std::size_t(length)};
    if (GetCacheFileData(tile->mData, PackScratch(), length) == 1) {
        int w, h;
        Pixel* pixels = GroupPixels(anim, block, t, 1, &w, &h);
        DecompressPixelBand(pixels, block->width, w, h, cPackAnim::kTileSize, &rows);
        if (!rows.failed)
            return 1;
    }
    ClearTile(anim, block, t);
    return 0;
}

} // namespace

int cPackAnim::UnpackTiles(cImageLink const* link, RGBABlock* block)
{
    // A group of tiles of a band at a time: their bytes are fetched one after the other into
    // the scratch buffer and unpacked side by side, so the block is written in memory order.
    // When the scratch cannot hold a group, its tiles are read one at a time.
    const int across = TilesAcross(), group = GroupSize(across);
    int ok = 1;
    for (int first = 0, count = 0; first < link->NumTile(); first += count) {
        GroupOf(first, across, group, &first, &count);
        std::int64_t need = 0;
        for (int k = 0; k < count; ++k)
            if (cTileLink const* tile = link->Tile(first + k))
                need += std::max(tile->mLength, 0);
        const bool grouped = need <= INT_MAX - 64 &&
                             (PackScratchSize() >= need || GrowPackScratch(int(need) + 64, int(need) + 64));
        if (!grouped) {
            for (int t = first; t < first + count; ++t) {
                cTileLink const* tile = link->Tile(t);
                if (!tile) {
                    ClearTile(this, block, t);
                    continue;
                }
                const int got = UnpackTile(this, tile, block, t);
                if (got < 0)
                    return 0;
                if (got == 0)
                    ok = 0;
            }
            continue;
        }
        DeepTileRows rows[kGroupTiles];
        char* at = PackScratch();
        for (int k = 0; k < count; ++k) {
            cTileLink const* tile = link->Tile(first + k);
            if (!tile) {
                ClearTile(this, block, first + k);
                continue;
            }
            const int length = tile->mLength;
            if (GetCacheFileData(tile->mData, at, length) != 1) {
                ClearTile(this, block, first + k);
                ok = 0;
                continue;
            }
            rows[k] = {reinterpret_cast<unsigned char const*>(at), std::size_t(length)};
            at += length;
        }
        int w, h;
        Pixel* pixels = GroupPixels(this, block, first, count, &w, &h);
        DecompressPixelBand(pixels, block->width, w, h, kTileSize, rows);
        for (int k = 0; k < count; ++k)
            if (rows[k].failed) {
                ClearTile(this, block, first + k);
                ok = 0;
            }
    }
    return ok;
}

int cPackAnim::BlendTiles(cImageLink const* link, RGBABlock* block, int density)
{
    if (!GrowPackScratch(32768, 32832))
        return 0;
    int ok = 1;
    for (int t = 0; t < link->NumTile(); ++t) {
        cTileLink const* tile = link->Tile(t);
        if (!tile || tile->mLength == 0)
            continue;
        const int length = tile->mLength;
        if (PackScratchSize() < length && !GrowPackScratch(length + 64, length + 64))
            return 0;
        if (GetCacheFileData(tile->mData, PackScratch(), length) != 1) {
            ok = 0;
            continue;
        }
        int x, y, w, h;
        TileRect(this, t, &x, &y, &w, &h);
        unsigned char const* p = reinterpret_cast<unsigned char const*>(PackScratch());
        std::size_t left = std::size_t(length);
        for (int row = 0; row < h; ++row) {
            unsigned char const* q =
                AeroDecompress(block->pixels + std::size_t(y + row) * block->width + x, p, left, w, density);
            if (!q) {
                ok = 0;
                break;
            }
            left -= std::size_t(q - p);
            p = q;
        }
    }
    return ok;
}

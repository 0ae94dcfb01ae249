// Cutting a block into packed 64x64 tiles shared with the tiles most likely to be
// equal, and drawing them back.
#include "project/packanim.h"

#include "blend/rledecode.h"
#include "core/processlock.h"
#include "formats/layericon.h"
#include "project/deeppack.h"
#include "project/imagecache.h"
#include "project/imagelink.h"
#include "project/packimage.h"
#include "project/packscratch.h"
#include "project/tilelink.h"
#include "raster/rgbablock.h"

#include <cstring>
#include <new>

namespace {

// A tile of at most 64 x 64 pixels packs into at most 64 rows of 4 * 64 + 1 bytes.
constexpr int kTileBound = 64 * 257;
static_assert(kTileBound >= 64 * DeepPackBound(64));

void ClearRect(RGBABlock* block, int x, int y, int w, int h)
{
    for (int row = 0; row < h; ++row)
        std::memset(block->pixels + std::size_t(y + row) * block->width + x, 0, std::size_t(w) * sizeof(Pixel));
}

int PackTile(cPackAnim const* anim, RGBABlock const* block, int t, signed char* out)
{
    int x, y, w, h;
    TileRect(anim, t, &x, &y, &w, &h);
    return DeepPackRect(block->pixels + std::size_t(y) * block->width + x, out, w, h, block->width - w);
}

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
    signed char packed[kTileBound];
    char const* bytes = reinterpret_cast<char const*>(packed);
    bool changed = false;
    for (int t = 0; t < link->NumTile(); ++t) {
        const int length = PackTile(this, block, t, packed);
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
    if (!GrowPackScratch(24576, 24640))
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
    signed char* packed = reinterpret_cast<signed char*>(PackScratch());
    char const* bytes = PackScratch();
    bool changed = false;
    for (int t = 0; t < link->NumTile(); ++t) {
        cTileLink* tile = dirty && dirty[t] == 0 ? TileOf(current, t) : nullptr;
        if (!tile) {
            const int length = PackTile(this, block, t, packed);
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

int cPackAnim::UnpackTiles(cImageLink const* link, RGBABlock* block)
{
    int ok = 1;
    for (int t = 0; t < link->NumTile(); ++t) {
        int x, y, w, h;
        TileRect(this, t, &x, &y, &w, &h);
        cTileLink const* tile = link->Tile(t);
        if (!tile) {
            ClearRect(block, x, y, w, h);
            continue;
        }
        const int length = tile->mLength;
        if (PackScratchSize() < length && !GrowPackScratch(length + 64, length + 64))
            return 0;
        unsigned char const* p = reinterpret_cast<unsigned char const*>(PackScratch());
        std::size_t left = std::size_t(length);
        bool good = GetCacheFileData(tile->mData, PackScratch(), length) == 1;
        for (int row = 0; good && row < h; ++row) {
            unsigned char const* q = DecompressPixel(block->pixels + std::size_t(y + row) * block->width + x, p, left, w);
            good = q != nullptr;
            if (good) {
                left -= std::size_t(q - p);
                p = q;
            }
        }
        if (!good) {
            ClearRect(block, x, y, w, h);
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

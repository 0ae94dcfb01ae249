// Cutting a block into packed 64x64 tiles shared with the tiles most likely to be
// equal, and drawing them back.
#include "project/packanim.h"

#include "blend/rledecode.h"
#include "core/cpuinfo.h"
#include "core/parallelprocess.h"
#include "core/processlock.h"
#include "core/threadbuffer.h"
#include "formats/layericon.h"
#include "formats/deeppack.h"
#include "platform/quitflag.h"
#include "project/imagecache.h"
#include "project/imagecacheread.h"
#include "project/imagelink.h"
#include "project/intern/loadpage.h"
#include "project/packimage.h"
#include "project/intern/packscratch.h"
#include "project/intern/tilelink.h"
#include "project/unpackquitbreak.h"
#include "project/tilepackrows.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

// A tile of at most 64 x 64 pixels packs into at most 64 rows of 4 * 64 + 1 bytes.
constexpr int kTileBound = 64 * 257;
static_assert(kTileBound >= 64 * DeepPackBound(64));

// Tiles of a band are packed and unpacked side by side, in groups of at most this many, so
// that the block is read and written row after row as it lies in memory instead of in columns
// of 64 pixels whose rows lie a block row apart. A wider band is cut into groups of equal size.
constexpr int kGroupTiles = 32;
static_assert(cPackAnim::kBandPieceTiles <= kGroupTiles);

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

// A new tile of the bytes, by the Put flags: in the load page for kPutLoaded.
cTileLink* StoreTile(char const* bytes, int length, int flags)
{
    return flags & cPackAnim::kPutLoaded ? StoreInLoadPage(bytes, length, flags & 1)
                                         : cTileLink::Store(bytes, length, flags & 1);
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
        } else if (!(tile = StoreTile(bytes, length, flags))) {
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
                if (!(tile = StoreTile(bytes, length, flags))) {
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

// Tiles are read by groups side by side in a band (see kGroupTiles), the groups spread over
// the processors; with a single tile per group and one processor when asked for.
std::atomic<bool> sgSingleTileReads{false};

// The bytes of a group's tiles are fetched into a buffer of the thread that reads the group,
// kept from call to call.
char* ThreadScratch(std::size_t need)
{
    thread_local std::unique_ptr<char[]> buffer;
    thread_local std::size_t size = 0;
    return GrowBuffer(buffer, size, std::max(need, std::size_t(kGroupTiles) * kTileBound));
}

// The decoded pixels of a group of tiles, for a visit, in a buffer of the thread.
Pixel* ThreadPixels(std::size_t count)
{
    thread_local std::unique_ptr<Pixel[]> buffer;
    thread_local std::size_t size = 0;
    return GrowBuffer(buffer, size, count);
}

// Whether h rows of w pixels read from the bytes, as DecompressPixel reads them.
bool RowsRead(unsigned char const* p, std::size_t left, int w, int h)
{
    unsigned char const* const end = p + left;
    for (int y = 0; y < h; ++y)
        for (int n = w; n >= 1;) {
            if (p == end)
                return false;
            const int c = static_cast<signed char>(*p++);
            if (c == -128)
                continue;
            const std::size_t bytes = c >= 0 ? 4 * std::size_t(c + 1) : 4;
            if (std::size_t(end - p) < bytes)
                return false;
            p += bytes;
            n -= c >= 0 ? c + 1 : 1 - c;
        }
    return true;
}

// Lays h rows of the tiles side by side over dst (stride pixels a row) by the caller's rule,
// moving the cursors on; a tile whose bytes end early keeps the rows it laid.
void LayRows(Pixel* dst, std::ptrdiff_t stride, int w, int h, DeepTileRows* tiles, cPackAnim::tRowLayer lay,
             void* data)
{
    const int T = cPackAnim::kTileSize;
    const int count = (w + T - 1) / T;
    for (int y = 0; y < h; ++y, dst += stride) {
        for (int k = 0, x = 0; k < count; ++k, x += T) {
            DeepTileRows& t = tiles[k];
            if (!t.at)
                continue;
            unsigned char const* q = lay(data, dst + x, t.at, t.left, std::min(T, w - x));
            if (!q) {
                t.at = nullptr;
                t.failed = true;
                continue;
            }
            t.left -= std::size_t(q - t.at);
            t.at = q;
        }
    }
}

// Lays h rows of the tiles side by side over dst by a vector form of the run decoder,
// lay(dst, stride, w, h, tileW, at, left, failed), moving the cursors on; false (nothing
// laid) when there are more tiles than it takes at once.
template <class Lay>
bool VectorRows(Pixel* dst, std::ptrdiff_t stride, int w, int h, DeepTileRows* tiles, Lay lay)
{
    const int T = cPackAnim::kTileSize;
    const int count = (w + T - 1) / T;
    if (count > kGroupTiles)
        return false;
    unsigned char const* at[kGroupTiles];
    std::size_t left[kGroupTiles];
    bool failed[kGroupTiles];
    for (int k = 0; k < count; ++k) {
        at[k] = tiles[k].at;
        left[k] = tiles[k].left;
        failed[k] = false;
    }
    lay(dst, stride, w, h, T, at, left, failed);
    for (int k = 0; k < count; ++k) {
        tiles[k].at = at[k];
        tiles[k].left = left[k];
        tiles[k].failed = tiles[k].failed || failed[k];
    }
    return true;
}

// The same at a density; overOpaque as the vector decoder takes it.
void BlendRows(Pixel* dst, std::ptrdiff_t stride, int w, int h, DeepTileRows* tiles, int density,
               bool overOpaque = false)
{
    cRleVectorForms const* const vector = RleVectorForms();
    if (vector && VectorRows(dst, stride, w, h, tiles,
                             [&](Pixel* d, std::ptrdiff_t s, int w, int h, int t, unsigned char const** at,
                                 std::size_t* left, bool* failed) {
                                 vector->tiles(d, s, w, h, t, at, left, failed, density, overOpaque);
                             }))
        return;
    struct cDecode {
        tAeroDecoder decode;
        int density;
    } d{AeroDecoder(), density};
    LayRows(dst, stride, w, h, tiles,
            [](void* data, Pixel* to, unsigned char const* p, std::size_t size, int n) {
                cDecode const& d = *static_cast<cDecode*>(data);
                return d.decode(to, p, size, n, d.density);
            },
            &d);
}

// Reads (copy), lays (blend) or hands over (visit) the tiles of a link, a group of tiles of a
// band per work item; each item writes only its own tiles' rectangles.
class cTileReader : public nOS::cParallelProcess {
public:
    enum eMode { kCopy, kBlend, kVisit, kLay };

    cTileReader(cPackAnim const* anim, cImageLink const* link, RGBABlock* block, eMode mode, int density,
                cPackAnim::tRectVisitor visit = nullptr, void* data = nullptr, bool piece = false)
        : mAnim(anim), mLink(link), mBlock(block), mMode(mode), mBlend(mode == kBlend), mDensity(density),
          mVisit(visit), mData(data), mAcross(anim->TilesAcross())
    {
        if (piece)
            return; // read by Piece on the calling thread
        mQuitBreaks = mode == kCopy && UnpackQuitBreaks();
        const int bands = mAcross > 0 ? (link->NumTile() + mAcross - 1) / mAcross : 0;
        const int processors = nOS::nCPUInfo::ProcessorCount();
        mSingle = sgSingleTileReads.load(std::memory_order_relaxed);
        if (mSingle) {
            mGroup = 1;
        } else {
            // Enough items for the processors to share, as wide as a group allows.
            const int pieces = std::clamp((6 * processors + bands - 1) / std::max(bands, 1), 1, std::max(mAcross, 1));
            mGroup = std::min(GroupSize(mAcross), (mAcross + pieces - 1) / pieces);
            mGroup = std::max(mGroup, 1);
        }
        mPerBand = mAcross > 0 ? (mAcross + mGroup - 1) / mGroup : 0;
        mItems = bands * mPerBand;
    }

    void Apply() override
    {
        if (mSingle) {
            Run(0, mItems - 1);
            return;
        }
        RunMulti(0, mItems - 1);
    }

    // Items are handed out one at a time: the pictures are uneven, a slice of blank bands
    // would finish long before one of drawn bands.
    void Run(int, int) override
    {
        for (int item = mNextItem.fetch_add(1); item < mItems && !mNoMemory.load(std::memory_order_relaxed);
             item = mNextItem.fetch_add(1)) {
            // A whole page read where a quit may cut it short is polled for a pending
            // quit between groups: once stopped, the groups left are only cleared.
            if (mQuitBreaks && (mQuit.load(std::memory_order_relaxed) || QuitPending())) {
                mQuit.store(true, std::memory_order_relaxed);
                mOk.store(false, std::memory_order_relaxed);
                ClearGroup(item);
                continue;
            }
            Group(item);
        }
    }
    using nOS::cParallelProcess::Run;

    // 1 when every tile was read, 0 when one could not be (its area cleared when copying),
    // -1 when a buffer could not be had.
    int Result() const { return mNoMemory.load() ? -1 : mOk.load() ? 1 : 0; }

    // The rule of a reader that lays rows (kLay).
    void SetLayer(cPackAnim::tRowLayer lay) { mLay = lay; }

    // The tiles col ... col + count - 1 of a row of tiles, on the calling thread.
    void Piece(int band, int col, int count)
    {
        const int first = band * mAcross + col;
        if (band < 0 || col < 0 || count < 1 || count > kGroupTiles || col + count > mAcross ||
            first + count > mLink->NumTile())
            return;
        Group(first, count);
    }

private:
    void Clear(int t)
    {
        if (mMode == kCopy)
            ClearTile(mAnim, mBlock, t);
    }

    // A tile that reads as transparent pixels: nothing to fetch, cleared when copied.
    bool Transparent(cTileLink const* tile, int t) const
    {
        int x, y, w, h;
        TileRect(mAnim, t, &x, &y, &w, &h);
        return tile->Clear(w, h);
    }

    void ClearGroup(int item)
    {
        const int band = item / mPerBand, col = (item % mPerBand) * mGroup;
        const int first = band * mAcross + col;
        const int count = std::min({mGroup, mAcross - col, mLink->NumTile() - first});
        for (int k = 0; k < count; ++k)
            Clear(first + k);
    }

    void Group(int item)
    {
        const int band = item / mPerBand, col = (item % mPerBand) * mGroup;
        const int first = band * mAcross + col;
        Group(first, std::min({mGroup, mAcross - col, mLink->NumTile() - first}));
    }

    void Group(int first, int count)
    {
        std::int64_t need = 0;
        for (int k = 0; k < count; ++k)
            if (cTileLink const* tile = mLink->Tile(first + k))
                need += std::max(tile->mLength, 0);
        char* at = ThreadScratch(std::size_t(need));
        if (!at) {
            mNoMemory.store(true);
            return;
        }
        // The group's bytes are read under one hold of the cache lock, in place where the cache
        // keeps them whole, held until the group is laid.
        thread_local cCacheReads reads;
        struct cRelease {
            cCacheReads::cMark mark;
            ~cRelease() { reads.Release(mark); }
        } release{reads.Mark()};
        CacheFile* records[kGroupTiles];
        char* outs[kGroupTiles];
        char const* views[kGroupTiles];
        int sizes[kGroupTiles], got[kGroupTiles], index[kGroupTiles];
        int fetch = 0;
        for (int k = 0; k < count; ++k) {
            cTileLink const* tile = mLink->Tile(first + k);
            if (!tile || (mBlend && tile->mLength == 0) || Transparent(tile, first + k)) {
                Clear(first + k);
                continue;
            }
            records[fetch] = tile->mData;
            outs[fetch] = at;
            sizes[fetch] = tile->mLength;
            index[fetch++] = k;
            at += std::max(tile->mLength, 0);
        }
        if (fetch > 0)
            reads.Read(records, outs, sizes, views, got, fetch);
        DeepTileRows rows[kGroupTiles];
        for (int i = 0; i < fetch; ++i) {
            if (got[i] != 1) {
                Clear(first + index[i]);
                mOk.store(false, std::memory_order_relaxed);
                continue;
            }
            rows[index[i]] = {reinterpret_cast<unsigned char const*>(views[i]), std::size_t(sizes[i])};
            // Bytes read in place are brought near, as a copy would: the group's rows read
            // them from every tile at once.
            if (views[i] != outs[i])
                for (int b = 0; b < sizes[i]; b += 64)
                    __builtin_prefetch(views[i] + b);
        }
        if (mMode == kVisit) {
            VisitGroup(first, count, rows);
            return;
        }
        int w, h;
        Pixel* pixels = GroupPixels(mAnim, mBlock, first, count, &w, &h);
        if (mMode == kLay) {
            LayGroup(pixels, w, h, rows);
            return;
        }
        if (mBlend)
            BlendBand(pixels, w, h, rows);
        else
            DecompressPixelBand(pixels, mBlock->width, w, h, cPackAnim::kTileSize, rows);
        for (int k = 0; k < count; ++k)
            if (rows[k].failed) {
                Clear(first + k);
                mOk.store(false, std::memory_order_relaxed);
            }
    }

    // Unpacks the group into the thread's buffer (tiles that cannot be read come cleared) and
    // hands it over.
    void VisitGroup(int first, int count, DeepTileRows* rows)
    {
        int x, y, tw, h;
        TileRect(mAnim, first, &x, &y, &tw, &h);
        const int w = std::min(count * cPackAnim::kTileSize, mAnim->Width() - x);
        Pixel* pixels = ThreadPixels(std::size_t(w) * std::size_t(h));
        if (!pixels) {
            mNoMemory.store(true);
            return;
        }
        DecompressPixelBand(pixels, w, w, h, cPackAnim::kTileSize, rows);
        for (int k = 0; k < count; ++k) {
            if (rows[k].at && !rows[k].failed)
                continue;
            if (rows[k].failed)
                mOk.store(false, std::memory_order_relaxed);
            const int tx = k * cPackAnim::kTileSize, cw = std::min(cPackAnim::kTileSize, w - tx);
            for (int row = 0; row < h; ++row)
                std::memset(pixels + std::size_t(row) * w + tx, 0, std::size_t(cw) * sizeof(Pixel));
        }
        mVisit(mData, x, y, w, h, pixels, w);
    }

    // The rows of the tiles that read whole, laid by the caller's rule row after row across
    // the group; the others are left out.
    void LayGroup(Pixel* dst, int w, int h, DeepTileRows* tiles)
    {
        const int T = cPackAnim::kTileSize;
        const int count = (w + T - 1) / T;
        for (int k = 0; k < count; ++k)
            if (tiles[k].at && !RowsRead(tiles[k].at, tiles[k].left, std::min(T, w - k * T), h)) {
                tiles[k] = {};
                mOk.store(false, std::memory_order_relaxed);
            }
        LayRows(dst, mBlock->width, w, h, tiles, mLay, mData);
    }

    // Lays the tiles' rows over the block row after row across the group; a tile whose
    // bytes end early keeps the rows it laid.
    void BlendBand(Pixel* dst, int w, int h, DeepTileRows* tiles)
    {
        BlendRows(dst, mBlock->width, w, h, tiles, mDensity);
    }

    cPackAnim const* mAnim;
    cImageLink const* mLink;
    RGBABlock* mBlock;
    eMode mMode;
    bool mBlend;
    int mDensity;
    cPackAnim::tRectVisitor mVisit;
    void* mData;
    cPackAnim::tRowLayer mLay = nullptr;
    int mAcross;
    bool mSingle = false;
    int mGroup = 1, mPerBand = 0, mItems = 0;
    std::atomic<int> mNextItem{0};
    std::atomic<bool> mOk{true};
    std::atomic<bool> mNoMemory{false};
    bool mQuitBreaks = false;
    std::atomic<bool> mQuit{false};
};

} // namespace

void SetSingleTileReads(bool single)
{
    sgSingleTileReads.store(single, std::memory_order_relaxed);
}

int cPackAnim::UnpackTiles(cImageLink const* link, RGBABlock* block)
{
    cTileReader reader(this, link, block, cTileReader::kCopy, 255);
    reader.Apply();
    return reader.Result() > 0 ? 1 : 0;
}

int cPackAnim::BlendTiles(cImageLink const* link, RGBABlock* block, int density)
{
    cTileReader reader(this, link, block, cTileReader::kBlend, density);
    reader.Apply();
    return reader.Result() > 0 ? 1 : 0;
}

int cPackAnim::VisitImage(int pos, tRectVisitor visit, void* data)
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* image = FindImage(pos);
    if (!image || !visit)
        return 0;
    if (!image->mLink)
        return -1;
    cTileReader reader(this, image->mLink, nullptr, cTileReader::kVisit, 255, visit, data);
    reader.Apply();
    return reader.Result() > 0 ? 1 : 0;
}

int cPackAnim::BandImage(int pos, cImageLink const** link) const
{
    cPackImage const* image = FindImage(pos);
    *link = image ? image->mLink : nullptr;
    return *link ? 1 : -1;
}

void cPackAnim::CopyBand(cImageLink const* link, RGBABlock* block, int band, int col, int count) const
{
    if (link && FitsBlock(block))
        cTileReader(this, link, block, cTileReader::kCopy, 255, nullptr, nullptr, true).Piece(band, col, count);
}

void cPackAnim::BlendBand(cImageLink const* link, RGBABlock* block, int band, int col, int count, int density) const
{
    if (link && FitsBlock(block))
        cTileReader(this, link, block, cTileReader::kBlend, density, nullptr, nullptr, true).Piece(band, col, count);
}

void cPackAnim::VisitBand(cImageLink const* link, int band, int col, int count, tRectVisitor visit, void* data) const
{
    if (link && visit)
        cTileReader(this, link, nullptr, cTileReader::kVisit, 255, visit, data, true).Piece(band, col, count);
}

void cPackAnim::LayBand(cImageLink const* link, RGBABlock* block, int band, int col, int count, tRowLayer lay,
                        void* data) const
{
    if (!link || !lay || !FitsBlock(block))
        return;
    cTileReader reader(this, link, block, cTileReader::kLay, 255, nullptr, data, true);
    reader.SetLayer(lay);
    reader.Piece(band, col, count);
}

namespace {

// Whether tiles col ... col + count - 1 of the band are tiles of the link.
bool PieceOf(cPackAnim const* anim, cImageLink const* link, int band, int col, int count)
{
    const int across = anim->TilesAcross();
    return link && band >= 0 && col >= 0 && count >= 1 && count <= cPackAnim::kBandPieceTiles &&
           col + count <= across && std::int64_t(band) * across + col + count <= link->NumTile();
}

} // namespace

std::size_t cPackAnim::BandBytes(cImageLink const* link, int band, int col, int count) const
{
    if (!PieceOf(this, link, band, col, count))
        return 0;
    std::size_t need = 0;
    const int first = band * TilesAcross() + col;
    for (int k = 0; k < count; ++k)
        if (cTileLink const* tile = link->Tile(first + k))
            need += std::size_t(std::max(tile->mLength, 0));
    return need;
}

std::size_t cPackAnim::FetchBands(cBandFetch const* fetches, int n, char* room, cCacheReads* reads)
{
    char* const start = room;
    // The bytes of the tiles that lay something, gathered over the pieces and read under one
    // hold of the cache lock, a batch at a time.
    constexpr int kBatch = 4 * kBandPieceTiles;
    CacheFile* records[kBatch];
    char* outs[kBatch];
    char const* views[kBatch];
    int sizes[kBatch], got[kBatch], piece[kBatch], index[kBatch];
    cTileLink const* tiles[kBatch];
    int fetch = 0;
    auto finish = [&] {
        if (fetch > 0)
            reads->Read(records, outs, sizes, views, got, fetch);
        for (int i = 0; i < fetch; ++i) {
            cBandFetch const& f = fetches[piece[i]];
            cBandRows* rows = f.rows;
            const int k = index[i];
            unsigned char const* at = reinterpret_cast<unsigned char const*>(views[i]);
            // A copied or ruled tile is laid only when all its rows read (checked once per tile
            // and size); a blended one lays the rows it has.
            if (got[i] != 1)
                continue;
            if (f.read != kBandBlend) {
                const int tw = std::min(kTileSize, rows->w - k * kTileSize);
                if (!tiles[i]->ReadsWhole(tw, rows->h)) {
                    if (!RowsRead(at, std::size_t(sizes[i]), tw, rows->h))
                        continue;
                    tiles[i]->NoteReadsWhole(tw, rows->h);
                }
            }
            // Bytes read in place are brought near, as a copy would: the rows then read them a
            // few rows at a time, from many tiles at once.
            if (f.read == kBandBlend && views[i] != outs[i])
                for (int b = 0; b < sizes[i]; b += 64)
                    __builtin_prefetch(at + b);
            rows->tiles[k] = {at, std::size_t(sizes[i])};
            rows->clear[k] = false;
            rows->opaque[k] = tiles[i]->mOpaque;
        }
        fetch = 0;
    };
    for (int p = 0; p < n; ++p) {
        cBandFetch const& f = fetches[p];
        cBandRows* rows = f.rows;
        rows->count = 0;
        if (!f.anim || !PieceOf(f.anim, f.link, f.band, f.col, f.count) || !room || !reads)
            continue;
        const int first = f.band * f.anim->TilesAcross() + f.col;
        int tw;
        TileRect(f.anim, first, &rows->x, &rows->y, &tw, &rows->h);
        rows->w = std::min(f.count * kTileSize, f.anim->mWidth - rows->x);
        rows->count = f.count;
        if (fetch + f.count > kBatch)
            finish();
        for (int k = 0; k < f.count; ++k) {
            rows->tiles[k] = {};
            rows->clear[k] = f.read == kBandCopy;
            rows->opaque[k] = false;
            cTileLink const* tile = f.link->Tile(first + k);
            if (!tile || (f.read != kBandCopy && tile->mLength == 0) ||
                tile->Clear(std::min(kTileSize, rows->w - k * kTileSize), rows->h))
                continue;
            tiles[fetch] = tile;
            records[fetch] = tile->mData;
            outs[fetch] = room;
            sizes[fetch] = tile->mLength;
            piece[fetch] = p;
            index[fetch++] = k;
            room += std::max(tile->mLength, 0);
        }
    }
    finish();
    return std::size_t(room - start);
}

void cPackAnim::CopyBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1) const
{
    y1 = std::min(y1, rows->h);
    if (rows->count < 1 || y0 < 0 || y0 >= y1 || !dst)
        return;
    DecompressPixelBand(dst, stride, rows->w, y1 - y0, kTileSize, rows->tiles);
    for (int k = 0; k < rows->count; ++k) {
        rows->clear[k] = rows->clear[k] || rows->tiles[k].failed;
        if (!rows->clear[k])
            continue;
        const int x = k * kTileSize, w = std::min(kTileSize, rows->w - x);
        for (int y = 0; y < y1 - y0; ++y)
            std::memset(dst + y * stride + x, 0, std::size_t(w) * sizeof(Pixel));
    }
}

void cPackAnim::BlendBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, int density,
                              bool overOpaque) const
{
    y1 = std::min(y1, rows->h);
    if (rows->count < 1 || y0 < 0 || y0 >= y1 || !dst)
        return;
    BlendRows(dst, stride, rows->w, y1 - y0, rows->tiles, density, overOpaque);
}

bool cPackAnim::TintBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, int step,
                             Pixel colour) const
{
    cRleVectorForms const* const vector = RleVectorForms();
    if (!vector || step < 0 || step > 256)
        return false;
    y1 = std::min(y1, rows->h);
    if (rows->count < 1 || y0 < 0 || y0 >= y1 || !dst)
        return true;
    return VectorRows(dst, stride, rows->w, y1 - y0, rows->tiles,
                      [&](Pixel* d, std::ptrdiff_t s, int w, int h, int t, unsigned char const** at, std::size_t* left,
                          bool* failed) { vector->tintTiles(d, s, w, h, t, at, left, failed, step, colour); });
}

void cPackAnim::LayBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, tRowLayer lay,
                            void* data) const
{
    y1 = std::min(y1, rows->h);
    if (rows->count < 1 || y0 < 0 || y0 >= y1 || !lay || !dst)
        return;
    LayRows(dst, stride, rows->w, y1 - y0, rows->tiles, lay, data);
}

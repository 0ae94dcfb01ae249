#include "project/outsidesizes.h"

#include "core/filltext.h"
#include "core/limits.h"
#include "core/loadrefusal.h"

#include "blend/selectionmask.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/imagelink.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/packimage.h"
#include "project/packanim.h"
#include "project/sourceclip.h"
#include "project/intern/tilelink.h"
#include "raster/byteblock.h"
#include "raster/heldmemory.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace {

// The blocks a current page of one pixel makes the program hold beside its
// project's display block, in bytes: what it keeps while the page is current, and
// the work blocks that come and go beside them.
struct cPageBlock {
    char const* what;
    std::uint64_t bytes;
};
constexpr cPageBlock kPageBlocks[] = {
    {"the page", 4},
    {"the page's undo image", 4},
    {"the spare page", 4},
    {"the composite below the current layer", 4},
    {"the composite above the current layer", 4},
    {"the onion skins' tinted frame", 4},
    {"the stroke mask (16 bits)", 2},
    {"the stencil", 1},
    {"the stencil layers", 1},
    {"the selection", 1},
    {"the selection's dry copy", 1},
    {"the paper grain", 1},
    {"two work blocks of a load, a save or a filter", 8},
};

constexpr std::uint64_t PageWorkBytesPerPixel()
{
    std::uint64_t sum = 0;
    for (cPageBlock const& b : kPageBlocks)
        sum += b.bytes;
    return sum;
}
static_assert(PageWorkBytesPerPixel() + sizeof(Pixel) == 43, "the count the header gives");

// Memory of one image of a sequence over footage: its record, the clip's link and icon.
constexpr std::uint64_t kImageRecordBytes =
    sizeof(cPackImage) + sizeof(cPackAnimParent*) + sizeof(cPackAnimParent::Icon);

// The open projects' part of the held total.
cHeldMemory& ProjectsHeld()
{
    static cHeldMemory held;
    return held;
}

std::uint64_t ByteBlockBytes(ByteBlock const* b)
{
    return b && b->samples ? std::uint64_t(b->width) * std::uint64_t(b->height) + std::uint64_t(b->height) * sizeof(void*)
                           : 0;
}

// What a project holds, current or not.
std::uint64_t HeldBy(cMultiProject const* p)
{
    std::uint64_t bytes = 0;
    if (p->mWork)
        bytes += BlockBytes(p->mWork->width, p->mWork->height);
    if (p->mIcon)
        bytes += BlockBytes(p->mIcon->width, p->mIcon->height);
    if (SelectionMask const* s = p->mSelection)
        bytes += ByteBlockBytes(s->mask) + ByteBlockBytes(s->source);
    return bytes;
}

struct cProjectsHold {
    std::uint64_t kept = 0; // what each holds
    std::uint64_t work = 0; // the largest current page's blocks
    std::uint64_t Total() const { return kept + work; }
};

cProjectsHold Projects()
{
    // The blocks counted here are reserved in the block budget: a project whose
    // current page's blocks alone are beyond the memory limit can never be made
    // current, and reserves none (else it would leave no room for any block).
    std::uint64_t const limit = OutsideMemoryLimit();
    cProjectsHold sum;
    for (int i = 0; cMultiProject* p = cMultiProject::Project(i); ++i) {
        if (p->mDying)
            continue;
        sum.kept += HeldBy(p);
        std::uint64_t const work = PageWorkBytes(p->mWidth, p->mHeight);
        if (limit == 0 || work <= limit)
            sum.work = std::max(sum.work, work);
    }
    return sum;
}

} // namespace

namespace {

// The most image records beside one frame of w x h within room; -1 when the
// frame itself is refused (no room at all is no room, not an unlimited one).
long long FramesWithin(int w, int h, std::uint64_t room)
{
    if (room == 0 || !BlockSizeAllowed(w, h, room))
        return -1;
    std::uint64_t const most = (room - BlockBytes(w, h)) / kImageRecordBytes;
    return most > std::uint64_t(LLONG_MAX) ? LLONG_MAX : (long long)most;
}

} // namespace

std::uint64_t LayerHoldBytes(int w, int h)
{
    if (w < 1 || h < 1)
        return 0;
    std::uint64_t const tile = cPackAnim::kTileSize;
    std::uint64_t const tiles = ((std::uint64_t(w) + tile - 1) / tile) * ((std::uint64_t(h) + tile - 1) / tile);
    // A tile's record: its tile and cache record, and its packed rows (a clear
    // tile's runs, rounded up) in the image cache's pages.
    constexpr std::uint64_t kTileRecord = sizeof(CacheFile) + sizeof(cTileLink) + 256;
    // The icon and the tiles a small picture covers and those it leaves changed beside it.
    constexpr std::uint64_t kFewRecords = 5;
    return sizeof(cLayer) + sizeof(cPackAnim) + sizeof(cPackImage) + sizeof(cImageLink) +
           tiles * sizeof(cTileLink*) + kFewRecords * kTileRecord;
}

bool SequenceSizeAllowed(int w, int h, long long count)
{
    return count >= 0 && count <= FramesWithin(w, h, OutsideMemoryRoom());
}

long long SequenceFramesAllowed(int w, int h)
{
    return std::max(FramesWithin(w, h, OutsideMemoryRoom()), 0ll);
}

cLoadRefusal SequenceSizeRefusal(int w, int h, long long count)
{
    std::uint64_t const room = OutsideMemoryRoom();
    long long const most = FramesWithin(w, h, room);
    if (most < 0)
        return BlockRefusal(w, h);
    // A count below 0 is none a file can hold.
    if (count < 0)
        return RefuseDamaged();
    // The image records asked beside one frame, against the room there is.
    std::uint64_t const records = std::uint64_t(count);
    std::uint64_t const asked = records > (UINT64_MAX - BlockBytes(w, h)) / kImageRecordBytes
                                    ? UINT64_MAX
                                    : records * kImageRecordBytes + BlockBytes(w, h);
    return RefuseFrames(count, most, w, h, asked, room);
}

void WarnSequenceSize(int w, int h, long long count, char const* name)
{
    WarnLoadRefusal(SequenceSizeRefusal(w, h, count), name);
}

cLoadRefusal SequenceStoreRefusal(int w, int h, long long count)
{
    if (!SequenceSizeAllowed(w, h, count))
        return SequenceSizeRefusal(w, h, count);
    std::uint64_t const frame = std::uint64_t(w) * std::uint64_t(h) * 4;
    std::uint64_t const capacity = CacheCapacityBytes();
    if (std::uint64_t(count) <= capacity / frame)
        return {};
    std::uint64_t const asked = std::uint64_t(count) > UINT64_MAX / frame ? UINT64_MAX : std::uint64_t(count) * frame;
    return RefuseCacheRoom(count, w, h, asked, capacity);
}

bool SequenceStoreAllowed(int w, int h, long long count)
{
    return !SequenceStoreRefusal(w, h, count);
}

std::uint64_t ProjectKeepBytes(int w, int h)
{
    return BlockBytes(w, h);
}

std::uint64_t PageWorkBytes(int w, int h)
{
    if (w < 1 || h < 1)
        return 0;
    // Each block with its two spare rows and its row table, as BlockBytes counts one.
    std::uint64_t const pixels = std::uint64_t(w) * (std::uint64_t(h) + 2);
    return pixels * PageWorkBytesPerPixel() + std::uint64_t(h) * sizeof(void*) * std::size(kPageBlocks);
}

std::uint64_t PageHoldBytes(int w, int h)
{
    return ProjectKeepBytes(w, h) + PageWorkBytes(w, h);
}

std::uint64_t PageMemoryShare()
{
    return HeldMemoryShare();
}

std::uint64_t ProjectsHoldBytes()
{
    return Projects().Total();
}

void RecountProjectMemory()
{
    ProjectsHeld().Set(ProjectsHoldBytes());
}

namespace {

// Whether a page of w x h (sides in range) beside the open projects is beyond
// the held share: the projects with this one, the cache at what it keeps
// whatever the pages take, and whatever else is held (the displays' reduced
// pictures).
bool PageBeyondShare(int w, int h)
{
    std::uint64_t const share = HeldMemoryShare();
    if (share == 0)
        return false;
    cProjectsHold sum = Projects();
    sum.kept += ProjectKeepBytes(w, h);
    sum.work = std::max(sum.work, PageWorkBytes(w, h));
    std::uint64_t const held = HeldMemoryBytes();
    std::uint64_t const counted = ProjectsHeld().Bytes() + CacheHeldBytes();
    std::uint64_t const other = held > counted ? held - counted : 0;
    std::uint64_t const cache = std::min(CacheHeldBytes(), CacheFloorBytes());
    return sum.Total() + other + cache > share;
}

// Whether one image of w x h is beyond what the image cache can hold.
bool PageBeyondCache(int w, int h)
{
    return std::uint64_t(w) * std::uint64_t(h) * 4 > CacheCapacityBytes();
}

} // namespace

eSizeRefusal ProjectSizeRefusal(int w, int h)
{
    eSizeRefusal const block = BlockSizeRefusal(w, h);
    if (block != eSizeRefusal::kNone)
        return block;
    if (PageBeyondShare(w, h) || PageBeyondCache(w, h))
        return eSizeRefusal::kMemory;
    return eSizeRefusal::kNone;
}

bool ProjectSizeAllowed(int w, int h)
{
    return ProjectSizeRefusal(w, h) == eSizeRefusal::kNone;
}

namespace {

// w x h pixels of 4 bytes, the largest value when that does not fit.
std::uint64_t Units64Of(long long w, long long h)
{
    std::uint64_t bytes;
    return w <= 0 || h <= 0 ? 0
           : __builtin_mul_overflow(std::uint64_t(w), std::uint64_t(h) * 4u, &bytes) ? ~std::uint64_t(0)
                                                                                      : bytes;
}

} // namespace

cLoadRefusal PageRefusal(eSizeRefusal why, long long w, long long h)
{
    if (why == eSizeRefusal::kMemory) {
        // Closing projects makes room only for a page that fits by itself.
        std::uint64_t const share = HeldMemoryShare();
        bool const inRange = w >= 1 && h >= 1 && w <= nLimits::kPageSide && h <= nLimits::kPageSide;
        // Refused by the image cache alone: its bound, not the memory's.
        if (inRange && !PageBeyondShare(int(w), int(h)) && PageBeyondCache(int(w), int(h)))
            return RefuseCacheRoom(1, w, h, std::uint64_t(w) * std::uint64_t(h) * 4, CacheCapacityBytes());
        bool const alone = inRange && share != 0 && PageHoldBytes(int(w), int(h)) + CacheFloorBytes() <= share &&
                           std::uint64_t(w) * std::uint64_t(h) * 4 <= CacheCapacityBytes();
        std::uint64_t const asked = inRange ? PageHoldBytes(int(w), int(h)) : Units64Of(w, h);
        std::uint64_t const held = HeldMemoryBytes();
        return RefusePage(alone ? eRefusalDetail::kPageBeside : eRefusalDetail::kPage, w, h, asked,
                          share > held ? share - held : 0);
    }
    if (why == eSizeRefusal::kSideBelowOne)
        return RefusePage(eRefusalDetail::kPageNoPixel, w, h);
    return OutsideSizeRefusal(why, w, h);
}

void WarnProjectSize(int w, int h)
{
    eSizeRefusal const why = ProjectSizeRefusal(w, h);
    WarnLoadRefusal(PageRefusal(why == eSizeRefusal::kNone ? eSizeRefusal::kMemory : why, w, h));
}

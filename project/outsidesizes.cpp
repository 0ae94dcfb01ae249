#include "project/outsidesizes.h"

#include "project/imagecachecontrol.h"
#include "project/packimage.h"
#include "project/sourceclip.h"
#include "raster/blocklimits.h"

#include <cstdint>
#include <iterator>

namespace {

// The blocks a current page of one pixel makes the program hold at once, in bytes:
// what it keeps while the page is current, and the work blocks that come and go
// beside them (a load's or a save's, a filter's).
struct cPageBlock {
    char const* what;
    std::uint64_t bytes;
};
constexpr cPageBlock kPageBlocks[] = {
    {"the project's work block (the display image)", 4},
    {"the page", 4},
    {"the page's undo image", 4},
    {"the spare page", 4},
    {"the composite below the current layer", 4},
    {"the composite above the current layer", 4},
    {"the stroke mask (16 bits)", 2},
    {"the stencil", 1},
    {"the stencil layers", 1},
    {"two work blocks of a load, a save or a filter", 8},
};

constexpr std::uint64_t PageBytesPerPixel()
{
    std::uint64_t sum = 0;
    for (cPageBlock const& b : kPageBlocks)
        sum += b.bytes;
    return sum;
}

// The share of the memory limit that the blocks of one page may take together:
// the rest is for the program, the image cache and the other open projects.
constexpr std::uint64_t kPageShareNumerator = 1;
constexpr std::uint64_t kPageShareDenominator = 2;

// Memory of one image of a sequence over footage: its record, the clip's link and icon.
constexpr std::uint64_t kImageRecordBytes =
    sizeof(cPackImage) + sizeof(cPackAnimParent*) + sizeof(cPackAnimParent::Icon);

} // namespace

bool SequenceSizeAllowed(int w, int h, long long count)
{
    if (count < 0 || !BlockSizeAllowed(w, h))
        return false;
    std::uint64_t const limit = OutsideMemoryLimit();
    return limit == 0 || std::uint64_t(count) <= (limit - BlockBytes(w, h)) / kImageRecordBytes;
}

bool SequenceStoreAllowed(int w, int h, long long count)
{
    if (!SequenceSizeAllowed(w, h, count))
        return false;
    std::uint64_t const frame = std::uint64_t(w) * std::uint64_t(h) * 4;
    return std::uint64_t(count) <= CacheCapacityBytes() / frame;
}

std::uint64_t PageHoldBytes(int w, int h)
{
    if (w < 1 || h < 1)
        return 0;
    // Each block with its two spare rows and its row table, as BlockBytes counts one.
    std::uint64_t const pixels = std::uint64_t(w) * (std::uint64_t(h) + 2);
    return pixels * PageBytesPerPixel() + std::uint64_t(h) * sizeof(void*) * std::size(kPageBlocks);
}

std::uint64_t PageMemoryShare()
{
    return OutsideMemoryLimit() / kPageShareDenominator * kPageShareNumerator;
}

bool ProjectSizeAllowed(int w, int h)
{
    if (!BlockSizeAllowed(w, h))
        return false;
    std::uint64_t const share = PageMemoryShare();
    if (share != 0 && PageHoldBytes(w, h) > share)
        return false;
    return std::uint64_t(w) * std::uint64_t(h) * 4 <= CacheCapacityBytes();
}

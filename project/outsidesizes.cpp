#include "project/outsidesizes.h"

#include "project/imagecachecontrol.h"
#include "project/packimage.h"
#include "project/sourceclip.h"
#include "raster/blocklimits.h"

#include <cstdint>

namespace {

// Blocks of the project's size a current project holds at once.
constexpr std::uint64_t kProjectBlocks = 5;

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

bool ProjectSizeAllowed(int w, int h)
{
    if (!BlockSizeAllowed(w, h))
        return false;
    std::uint64_t const limit = OutsideMemoryLimit();
    if (limit != 0 && BlockBytes(w, h) > limit / kProjectBlocks)
        return false;
    return std::uint64_t(w) * std::uint64_t(h) * 4 <= CacheCapacityBytes();
}

/*
 * Works out how much memory a new image block may take, and turns a refused size into a refusal or
 * a warning. The limit is a set value or comes from the machine and its container; the room is
 * that limit less what the budget counts, and BlockSizeRefusal measures a size against it. Zero
 * means unknown for a limit but full for the room, so the two must be told apart. The checks only
 * read the counts and reserve nothing.
 */
#include "raster/blocklimits.h"

#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/pixel.h"
#include "core/warn.h"
#include "raster/blockbudget.h"
#include "raster/containermemory.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace {

// 0 while no limit is set. Relaxed order is enough, as no other data is published through this
// value.
std::atomic<std::uint64_t> sgOutsideLimit{0};

// w x h pixels of 4 bytes, the largest value when that does not fit.
std::uint64_t Units64(long long w, long long h)
{
    if (w <= 0 || h <= 0)
        return 0;
    std::uint64_t bytes;
    return __builtin_mul_overflow(std::uint64_t(w), std::uint64_t(h) * sizeof(Pixel), &bytes)
               ? std::numeric_limits<std::uint64_t>::max()
               : bytes;
}

} // namespace

std::uint64_t PhysicalMemoryBytes()
{
    // Asked of the system once: every block's check reads it.
    static std::uint64_t const bytes = [] {
        long const pages = ::sysconf(_SC_PHYS_PAGES);
        long const pageSize = ::sysconf(_SC_PAGESIZE);
        // sysconf gives -1 where it cannot tell, which becomes 0 for unknown.
        return pages <= 0 || pageSize <= 0 ? std::uint64_t(0) : std::uint64_t(pages) * std::uint64_t(pageSize);
    }();
    return bytes;
}

std::uint64_t AvailableMemoryBytes()
{
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kb = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
        std::fclose(f);
        if (found)
            return std::uint64_t(kb) * 1024u;
    }
    return PhysicalMemoryBytes();
}

std::uint64_t OutsideMemoryLimit()
{
    std::uint64_t const set = sgOutsideLimit.load(std::memory_order_relaxed);
    if (set)
        return set;
    std::uint64_t const physical = PhysicalMemoryBytes();
    std::uint64_t const container = ContainerMemoryLimitBytes();
    // 0 on either side means unknown and must not win the minimum: 16 GiB physical gives 16 GiB
    // with container 0, and 4 GiB with a container of 4 GiB.
    return physical == 0 ? container : container == 0 ? physical : std::min(physical, container);
}

void SetOutsideMemoryLimit(std::uint64_t bytes)
{
    sgOutsideLimit.store(bytes, std::memory_order_relaxed);
}

std::uint64_t HeldMemoryShare()
{
    return OutsideMemoryLimit() / nLimits::kHeldMemoryParts;
}

std::uint64_t OutsideMemoryRoom()
{
    std::uint64_t const limit = OutsideMemoryLimit();
    if (limit == 0)
        return std::numeric_limits<std::uint64_t>::max();
    std::uint64_t const used = BudgetUsedBytes();
    // Use can exceed the limit, for instance after a lower one is set; the unsigned difference
    // would then wrap to a huge room.
    return used < limit ? limit - used : 0;
}

std::uint64_t BlockBytes(int w, int h)
{
    if (w < 1 || h < 1)
        return 0;
    // With 4-byte pixels and 8-byte pointers, 100 x 50 takes 100 * 52 * 4 + 50 * 8 = 21200 bytes.
    return std::uint64_t(w) * (std::uint64_t(h) + 2) * sizeof(Pixel) + std::uint64_t(h) * sizeof(Pixel*);
}

eSizeRefusal BlockSizeRefusal(int w, int h, std::uint64_t memoryBytes)
{
    if (w < 1 || h < 1)
        return eSizeRefusal::kSideBelowOne;
    // The sides are tested before the memory, so BlockBytes is worked out here only for sides up
    // to kPageSide.
    if (w > nLimits::kPageSide || h > nLimits::kPageSide)
        return eSizeRefusal::kSideBeyondLargest;
    if (memoryBytes != 0 && BlockBytes(w, h) > memoryBytes)
        return eSizeRefusal::kMemory;
    return eSizeRefusal::kNone;
}

eSizeRefusal BlockSizeRefusal(int w, int h)
{
    std::uint64_t const room = OutsideMemoryRoom();
    eSizeRefusal const why = BlockSizeRefusal(w, h, room);
    // No room at all is no room, not an unlimited one.
    if (why == eSizeRefusal::kNone && room == 0)
        return eSizeRefusal::kMemory;
    return why;
}

bool BlockSizeAllowed(int w, int h, std::uint64_t memoryBytes)
{
    return BlockSizeRefusal(w, h, memoryBytes) == eSizeRefusal::kNone;
}

bool BlockSizeAllowed(int w, int h)
{
    return BlockSizeRefusal(w, h) == eSizeRefusal::kNone;
}

RGBABlock* AllocOutsideBlock(int w, int h)
{
    return BlockSizeAllowed(w, h) ? AllocBlock(w, h) : nullptr;
}

cLoadRefusal OutsideSizeRefusal(eSizeRefusal why, long long w, long long h)
{
    switch (why) {
    case eSizeRefusal::kSideBelowOne:
        return RefuseDamaged();
    case eSizeRefusal::kSideBeyondLargest:
        return RefuseSide(w, h);
    case eSizeRefusal::kNone:
    case eSizeRefusal::kMemory:
        break;
    }
    // The sides may exceed int, so only those within kPageSide are narrowed for BlockBytes; others
    // are counted as bare pixels, held at the largest value on overflow.
    std::uint64_t const asked = w > 0 && h > 0 && w <= nLimits::kPageSide && h <= nLimits::kPageSide
                                    ? BlockBytes(int(w), int(h))
                                    : Units64(w, h);
    // The room is read again here, so it can differ from the figure the size was refused on.
    return RefuseMemory(asked, OutsideMemoryRoom(), w, h);
}

cLoadRefusal BlockRefusal(int w, int h)
{
    return OutsideSizeRefusal(BlockSizeRefusal(w, h), w, h);
}

void WarnOutsideSize(int w, int h)
{
    WarnLoadRefusal(BlockRefusal(w, h));
}

cLoadRefusal MemoryRefusal(std::uint64_t bytes, long long w, long long h)
{
    return RefuseMemory(bytes, OutsideMemoryRoom(), w, h);
}

void WarnMemoryRefused(std::uint64_t bytes, long long w, long long h)
{
    WarnLoadRefusal(MemoryRefusal(bytes, w, h));
}

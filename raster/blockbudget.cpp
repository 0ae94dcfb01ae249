/*
 * Keeps a shared count of the bytes held by blocks and refuses a new block that would pass the
 * memory limit. The counters are atomic, and a limit of 0 means no limit.
 */
#include "raster/blockbudget.h"

#include "raster/blocklimits.h"
#include "raster/heldmemory.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

std::atomic<std::uint64_t> sgLive{0};
std::atomic<std::uint64_t> sgPeak{0};

void RaisePeak(std::uint64_t live)
{
    // A failed exchange reloads peak, so the loop also ends once another thread has stored a value
    // at least as high.
    std::uint64_t peak = sgPeak.load(std::memory_order_relaxed);
    while (live > peak && !sgPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

std::uint64_t UsedBeside(std::uint64_t live)
{
    // The larger of the two block figures is used, not their sum; a total that would overflow
    // stays at the maximum instead of wrapping to a small one.
    std::uint64_t const blocks = std::max(live, HeldMemoryBytes(eHeldKind::kBlocks));
    std::uint64_t const other = HeldMemoryBytes(eHeldKind::kOther);
    return blocks > std::numeric_limits<std::uint64_t>::max() - other ? std::numeric_limits<std::uint64_t>::max()
                                                                      : blocks + other;
}

} // namespace

bool TakeBlockBytes(std::uint64_t bytes)
{
    std::uint64_t const limit = OutsideMemoryLimit();
    if (limit != 0 && bytes > limit)
        return false;
    // Counted first, then checked: two threads taking blocks at once each see the other.
    std::uint64_t const live = sgLive.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    if (limit == 0 || UsedBeside(live) <= limit) {
        RaisePeak(live);
        return true;
    }
    // With a limit of 100 and 80 in use, taking 30 counts 110, fails and returns to 80.
    sgLive.fetch_sub(bytes, std::memory_order_relaxed);
    return false;
}

void ReturnBlockBytes(std::uint64_t bytes)
{
    // Pass the same number that was taken, or the count drifts.
    sgLive.fetch_sub(bytes, std::memory_order_relaxed);
}

std::uint64_t LiveBlockBytes()
{
    return sgLive.load(std::memory_order_relaxed);
}

std::uint64_t PeakBlockBytes()
{
    return sgPeak.load(std::memory_order_relaxed);
}

void ResetPeakBlockBytes()
{
    sgPeak.store(LiveBlockBytes(), std::memory_order_relaxed);
}

std::uint64_t BudgetUsedBytes()
{
    return UsedBeside(LiveBlockBytes());
}

// Samples plus one pointer a row; an overflow gives the maximum value.
std::uint64_t BlockBufferBytes(std::uint64_t count, std::uint64_t sampleBytes, std::uint64_t rows)
{
    std::uint64_t samples, table, sum;
    if (__builtin_mul_overflow(count, sampleBytes, &samples) || __builtin_mul_overflow(rows, sizeof(void*), &table) ||
        __builtin_add_overflow(samples, table, &sum))
        return std::numeric_limits<std::uint64_t>::max();
    return sum;
}

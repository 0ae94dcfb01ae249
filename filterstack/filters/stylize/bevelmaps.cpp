/*
 * Parks map blocks of one size between renders: KeepMap moves a block into a free slot, and
 * TakeMap moves it out again or allocates when no slot fits. One mutex guards the slots and their
 * shared count.
 */
#include "filterstack/filters/stylize/bevelmaps.h"

#include "core/limits.h"

#include <mutex>

namespace nFilterStack::nBevel {

namespace {

constexpr int kKept = 3; // an inner and an outer map, and a blur's output

struct cKeptMaps {
    std::mutex lock;
    std::size_t count = 0;
    tMap blocks[kKept];
};

cKeptMaps& Kept()
{
    static cKeptMaps kept;
    return kept;
}

} // namespace

tMap TakeMap(std::size_t count)
{
    {
        cKeptMaps& kept = Kept();
        std::lock_guard<std::mutex> hold(kept.lock);
        if (kept.count == count)
            for (tMap& block : kept.blocks)
                if (!block.Empty())
                    return std::move(block);
    }
    // Reached with the lock released, so a slow allocation doesn't hold up other threads.
    return tMap::Of<std::int32_t>(count);
}

void KeepMap(tMap block, std::size_t count)
{
    if (block.Empty() || count > nLimits::kBevelMapBytes / sizeof(std::int32_t))
        return;
    cKeptMaps& kept = Kept();
    // Declared before hold, hence destroyed after it: the old blocks are freed once the mutex is
    // unlocked.
    tMap dropped[kKept];
    std::lock_guard<std::mutex> hold(kept.lock);
    if (kept.count != count) {
        for (int i = 0; i < kKept; ++i)
            dropped[i] = std::move(kept.blocks[i]);
        kept.count = count;
    }
    for (tMap& slot : kept.blocks)
        if (slot.Empty()) {
            slot = std::move(block);
            return;
        }
}

void DropKeptMaps()
{
    cKeptMaps& kept = Kept();
    tMap dropped[kKept];
    std::lock_guard<std::mutex> hold(kept.lock);
    for (int i = 0; i < kKept; ++i)
        dropped[i] = std::move(kept.blocks[i]);
}

} // namespace nFilterStack::nBevel

#include "raster/heldmemory.h"

namespace {

std::atomic<std::uint64_t> sgHeld{0};

} // namespace

cHeldMemory::~cHeldMemory()
{
    Set(0);
}

void cHeldMemory::Set(std::uint64_t bytes)
{
    std::uint64_t const before = mBytes.exchange(bytes, std::memory_order_relaxed);
    // Unsigned sums wrap: adding the difference either way keeps the total exact.
    sgHeld.fetch_add(bytes - before, std::memory_order_relaxed);
}

std::uint64_t HeldMemoryBytes()
{
    return sgHeld.load(std::memory_order_relaxed);
}

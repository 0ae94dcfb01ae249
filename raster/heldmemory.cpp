/*
 * Keeps one running total per kind of memory, which each holder adjusts by the change in its own
 * bytes.
 */
#include "raster/heldmemory.h"

namespace {

std::atomic<std::uint64_t> sgHeld[2]{};

std::atomic<std::uint64_t>& Total(eHeldKind kind)
{
    return sgHeld[kind == eHeldKind::kBlocks ? 0 : 1];
}

} // namespace

cHeldMemory::~cHeldMemory()
{
    Set(0);
}

void cHeldMemory::Set(std::uint64_t bytes)
{
    // The exchange hands each old value to one caller, so concurrent calls cannot count the same
    // change twice.
    std::uint64_t const before = mBytes.exchange(bytes, std::memory_order_relaxed);
    // Unsigned sums wrap: adding the difference either way keeps the total exact.
    Total(mKind).fetch_add(bytes - before, std::memory_order_relaxed);
}

std::uint64_t HeldMemoryBytes()
{
    return HeldMemoryBytes(eHeldKind::kBlocks) + HeldMemoryBytes(eHeldKind::kOther);
}

std::uint64_t HeldMemoryBytes(eHeldKind kind)
{
    return Total(kind).load(std::memory_order_relaxed);
}

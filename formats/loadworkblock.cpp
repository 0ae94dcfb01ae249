/*
 * Keeps at most one pixel block between image loads, so that a load of the same size can reuse its
 * memory. A load takes a block with TakeLoadWorkBlock, can exchange its pixels with the target's
 * through SwapBlockPixels, and hands the block back to KeepLoadWorkBlock. The slot and its share
 * of the held-memory total lie under one mutex and change together in SetKept.
 */
#include "formats/loadworkblock.h"

#include "core/limits.h"
#include "core/loadrefusal.h"
#include "raster/blocklimits.h"
#include "raster/heldmemory.h"
#include "raster/rgbablock.h"

#include <mutex>
#include <utility>

namespace {

std::mutex sgLock;
RGBABlock* sgKept = nullptr;

// The block kept, in the budget's held total while it is kept.
cHeldMemory& KeptMemory()
{
    static cHeldMemory held;
    return held;
}

// Called with sgLock held; emptying the slot sets the held total to 0.
void SetKept(RGBABlock* block)
{
    sgKept = block;
    KeptMemory().Set(block ? BlockBytes(block->width, block->height) : 0);
}

bool Keepable(RGBABlock const* block)
{
    if (!block || !block->owner || !block->pixels)
        return false;
    std::uint64_t const bytes = BlockBytes(block->width, block->height);
    std::uint64_t const memory = PhysicalMemoryBytes();
    // A memory size of 0 leaves only the fixed limit; with 8 GiB a block may take up to 512 MiB,
    // if that limit allows it.
    return bytes <= nLimits::kKeptLoadBlockBytes && (memory == 0 || bytes <= memory / 16);
}

} // namespace

RGBABlock* TakeLoadWorkBlock(int w, int h, cLoadRefusal* refusal)
{
    RGBABlock* kept = nullptr;
    {
        std::lock_guard<std::mutex> lock(sgLock);
        kept = sgKept;
        // Emptied under the lock, so no two threads get the same block, and before the budget is
        // asked below.
        SetKept(nullptr);
    }
    if (kept && kept->width == w && kept->height == h)
        return kept;
    // Freed before the new one is asked for: never two of them at once.
    rgbablock_free(kept);
    cLoadRefusal why;
    switch (BlockSizeRefusal(w, h)) {
    case eSizeRefusal::kNone:
        if (RGBABlock* block = AllocBlockFast(w, h))
            return block;
        why = RefuseMemory(BlockBytes(w, h), OutsideMemoryRoom(), w, h);
        break;
    case eSizeRefusal::kSideBelowOne:
        why = RefuseDamaged();
        break;
    case eSizeRefusal::kSideBeyondLargest:
        why = RefuseSide(w, h);
        break;
    case eSizeRefusal::kMemory:
        why = RefuseMemory(BlockBytes(w, h), OutsideMemoryRoom(), w, h);
        break;
    }
    if (refusal)
        *refusal = why;
    return nullptr;
}

void KeepLoadWorkBlock(RGBABlock* block)
{
    if (!Keepable(block)) {
        rgbablock_free(block);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(sgLock);
        if (!sgKept) {
            SetKept(block);
            return;
        }
    }
    rgbablock_free(block);
}

void ReleaseLoadWorkBlock()
{
    RGBABlock* kept = nullptr;
    {
        std::lock_guard<std::mutex> lock(sgLock);
        kept = sgKept;
        SetKept(nullptr);
    }
    rgbablock_free(kept);
}

bool SwapBlockPixels(RGBABlock* a, RGBABlock* b)
{
    // Sizes must match because width and height are not exchanged.
    if (!a || !b || !a->owner || !b->owner || a->width != b->width || a->height != b->height)
        return false;
    std::swap(a->pixels, b->pixels);
    std::swap(a->rows, b->rows);
    return true;
}

#include "formats/loadworkblock.h"

#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <mutex>
#include <utility>

namespace {

std::mutex sgLock;
RGBABlock* sgKept = nullptr;

bool Keepable(RGBABlock const* block)
{
    if (!block || !block->owner || !block->pixels)
        return false;
    std::uint64_t const bytes = BlockBytes(block->width, block->height);
    std::uint64_t const memory = PhysicalMemoryBytes();
    return bytes <= kMaxKeptLoadBlockBytes && (memory == 0 || bytes <= memory / 16);
}

} // namespace

RGBABlock* TakeLoadWorkBlock(int w, int h)
{
    RGBABlock* kept = nullptr;
    {
        std::lock_guard<std::mutex> lock(sgLock);
        std::swap(kept, sgKept);
    }
    if (kept && kept->width == w && kept->height == h)
        return kept;
    // Freed before the new one is asked for: never two of them at once.
    rgbablock_free(kept);
    return AllocBlockFast(w, h);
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
            sgKept = block;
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
        std::swap(kept, sgKept);
    }
    rgbablock_free(kept);
}

bool SwapBlockPixels(RGBABlock* a, RGBABlock* b)
{
    if (!a || !b || !a->owner || !b->owner || a->width != b->width || a->height != b->height)
        return false;
    std::swap(a->pixels, b->pixels);
    std::swap(a->rows, b->rows);
    return true;
}

/*
 * Keeps one malloc'd buffer and books its size in both the block budget and the memory-use total,
 * giving back the same amount to each when it is freed.
 */
#include "project/intern/packscratch.h"

#include "core/memuse.h"
#include "raster/blockbudget.h"

#include <cstdlib>

namespace {
char* sgTempBuffer = nullptr;
int sgTempBufferSize = 0;
} // namespace

char* PackScratch()
{
    return sgTempBuffer;
}

int PackScratchSize()
{
    return sgTempBufferSize;
}

bool GrowPackScratch(int need, int allocSize)
{
    if (sgTempBuffer && sgTempBufferSize >= need)
        return true;
    // Freed before the larger one is taken, so the budget never carries both; the old contents are
    // lost.
    FreePackScratch();
    if (allocSize < need)
        allocSize = need;
    if (allocSize < 1)
        return false;
    // A frame's packed form, taken through the block budget as the frame's block is.
    if (!TakeBlockBytes(std::uint64_t(allocSize)))
        return false;
    sgTempBuffer = static_cast<char*>(std::malloc(std::size_t(allocSize)));
    if (!sgTempBuffer) {
        // Only the budget was charged so far, so only it is paid back.
        ReturnBlockBytes(std::uint64_t(allocSize));
        return false;
    }
    sgTempBufferSize = allocSize;
    AddUseMem(allocSize);
    return true;
}

void FreePackScratch()
{
    if (!sgTempBuffer)
        return;
    std::free(sgTempBuffer);
    FreeUseMem(sgTempBufferSize);
    ReturnBlockBytes(std::uint64_t(sgTempBufferSize));
    sgTempBuffer = nullptr;
    sgTempBufferSize = 0;
}

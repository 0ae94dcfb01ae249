/*
 * Keeps one malloc block for the whole process and reuses it while it is large enough. Growing
 * frees the old block first, so its contents and earlier pointers are lost, and a failed growth
 * leaves no buffer and size 0.
 */
#include "project/packscratch.h"

#include "core/memuse.h"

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
    FreePackScratch();
    if (allocSize < need)
        allocSize = need;
    if (allocSize < 1)
        return false;
    sgTempBuffer = static_cast<char*>(std::malloc(std::size_t(allocSize)));
    if (!sgTempBuffer)
        return false;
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
    sgTempBuffer = nullptr;
    sgTempBufferSize = 0;
}

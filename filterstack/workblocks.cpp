/*
 * Hands out each work block from its slot for as long as the size asked for stays the same, and
 * replaces it when the size changes.
 */
#include "filterstack/workblocks.h"

#include "core/pixel.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

RGBABlock* cWorkBlocks::Block(eBlock which, int width, int height)
{
    RGBABlock*& block = mBlocks[which];
    if (block && (block->width != width || block->height != height || !block->pixels)) {
        delete block;
        block = nullptr;
    }
    // After a failed allocation the slot stays null, so the next call tries again.
    if (!block)
        block = AllocBlockFast(width, height);
    return block;
}

void cWorkBlocks::Release()
{
    for (RGBABlock*& block : mBlocks) {
        delete block;
        block = nullptr;
    }
}

long long cWorkBlocks::HeldBytes() const
{
    long long bytes = 0;
    for (RGBABlock const* block : mBlocks)
        if (block)
            bytes += static_cast<long long>(block->width) * block->height * static_cast<long long>(sizeof(Pixel));
    return bytes;
}

} // namespace nFilterStack

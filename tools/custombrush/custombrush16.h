// Making the custom brush from an image.
//
// Stand-in: until the custom brush exists the image is not kept: it is freed.
#pragma once

#include "project/packanim.h"
#include "raster/rgbablock.h"

struct ToolContext;

// Makes the custom brush from the block (taken over), its handle at the centre.
inline void Custombrush16FromBlock(ToolContext*, RGBABlock* block)
{
    rgbablock_free(block);
}

// Makes the custom brush from the block (taken over), its handle at (x, y) of
// the block.
// Stand-in: until the custom brush keeps a handle, as Custombrush16FromBlock.
inline void Custombrush16FromBlockHandle(ToolContext* ctx, RGBABlock* block, int, int)
{
    Custombrush16FromBlock(ctx, block);
}

// Makes the animated custom brush from the sequence (taken over); non-zero when it did.
// Stand-in: until animated custom brushes exist the sequence is freed and 0 answered.
inline int Custombrush16FromAnim(ToolContext*, cPackAnim* sequence)
{
    delete sequence;
    return 0;
}

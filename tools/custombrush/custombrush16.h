// Making the custom brush from an image.
//
// Stand-in: until the custom brush exists the image is not kept: it is freed.
#pragma once

#include "raster/rgbablock.h"

struct ToolContext;

// Makes the custom brush from the block (taken over), its handle at the centre.
inline void Custombrush16FromBlock(ToolContext*, RGBABlock* block)
{
    rgbablock_free(block);
}

/*
 * Mirrors a block in place, reversing the pixels within rows or swapping whole rows from both ends
 * inwards.
 */
#include "display/flipblock.h"

#include "raster/rgbablock.h"

#include <algorithm>

void HFlipBlockX(RGBABlock* block)
{
    if (!block || !block->rows)
        return;
    for (int y = 0; y < block->height; ++y)
        std::reverse(block->rows[y], block->rows[y] + block->width);
}

void HFlipBlockY(RGBABlock* block)
{
    if (!block || !block->rows)
        return;
    // With an odd height the middle row stays put.
    for (int top = 0, bottom = block->height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(block->rows[top], block->rows[top] + block->width, block->rows[bottom]);
}

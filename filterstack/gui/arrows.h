// The small up and down arrows of the stack panel's layout engine.
//
// Stand-in: until the layout engine exists, the arrows are plain black triangles
// of 9 x 5 pixels on a transparent ground.
#pragma once

#include "core/pixel.h"
#include "raster/rgbablock.h"

namespace nHierarchicalGUI {

// A new block holding the arrow, owned by the caller; null when out of memory.
inline RGBABlock* MakeArrow(bool down)
{
    RGBABlock* block = AllocBlock(9, 5);
    if (!block)
        return nullptr;
    for (int row = 0; row < 5; ++row) {
        int const half = down ? 4 - row : row; // widest row at the top for down
        for (int x = 4 - half; x <= 4 + half; ++x)
            block->pixels[row * 9 + x] = nPixel::Make(255, 0, 0, 0);
    }
    return block;
}

inline RGBABlock* GetDownArrow()
{
    return MakeArrow(true);
}

inline RGBABlock* GetUpArrow()
{
    return MakeArrow(false);
}

} // namespace nHierarchicalGUI

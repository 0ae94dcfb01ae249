/*
 * Loads an image and copies, unscaled from row 0 and column 0, the part that fits the caller's
 * block; pixels beyond it keep their values.
 */
#include "formats/loadimage.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cstring>

int GereLoad2(char const* path, RGBABlock* block, int frame)
{
    (void)frame;
    if (!block || !block->pixels)
        return 0;
    RGBABlock* image = LoadRGBABlock(path);
    if (!image)
        return 0;
    const int w = std::min(image->width, block->width);
    const int h = std::min(image->height, block->height);
    // Row by row, since the two widths may differ.
    for (int y = 0; y < h; ++y)
        std::memcpy(block->pixels + std::size_t(y) * block->width, image->pixels + std::size_t(y) * image->width,
                    std::size_t(w) * sizeof(Pixel));
    rgbablock_free(image);
    return 1;
}

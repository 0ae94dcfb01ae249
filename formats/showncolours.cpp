/*
 * Works in two passes over slices of rows. The first looks for a pixel that is not opaque and,
 * finding none, spares the copy; the second mixes each row over the background into a new block.
 */
#include "formats/showncolours.h"

#include "blend/pixelmix.h"
#include "formats/rowsparallel.h"

#include <atomic>

RGBABlockPtr ShownColours(RGBABlock const* image, Pixel background, bool* outOfMemory)
{
    if (outOfMemory)
        *outOfMemory = false;
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return nullptr;
    int const w = image->width;
    std::atomic<bool> seeThrough{false};
    ForEachRowSlice(image->height, [&](int first, int last) {
        // The slices share the flag, so a find in one ends the others at their next row.
        for (int y = first; y <= last && !seeThrough.load(std::memory_order_relaxed); ++y) {
            Pixel const* row = image->pixels + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x)
                if (nPixel::Alpha(row[x]) != 255) {
                    seeThrough = true;
                    break;
                }
        }
    });
    if (!seeThrough)
        return nullptr;
    RGBABlockPtr shown(AllocBlockFast(w, image->height));
    if (!shown) {
        if (outOfMemory)
            *outOfMemory = true;
        return nullptr;
    }
    // The alpha is the low byte: 0x20406000 becomes 0x204060FF.
    Pixel const opaque = background | 0xffu;
    ForEachRowSlice(image->height, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            std::size_t const at = std::size_t(y) * std::size_t(w);
            Pixel const* src = image->pixels + at;
            Pixel* dst = shown->pixels + at;
            AeroAlphaMixColor(opaque, src, dst, w, 1, 0, 0);
            // This has to follow the mix, which it overwrites: alpha 4 ends as plain background,
            // alpha 5 keeps its blend.
            for (int x = 0; x < w; ++x)
                if (nPixel::Alpha(src[x]) < kShownAlphaLeast)
                    dst[x] = opaque;
        }
    });
    return shown;
}

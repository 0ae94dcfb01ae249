/*
 * Writes a device frame into an image row by row: each image row finds its source row and chroma
 * row, straight from the frame or alternating between two fields, and then goes through the copy
 * or conversion for the pixel format. Sizes and format are checked before the first write, so a
 * rejected frame changes nothing.
 */
#include "raster/videocopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "raster/colourspace.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"

void CopyVideoBlock(RGBABlock* block, const VideoBlock* frame)
{
    if (!block || !block->pixels || !frame)
        return;
    const int n = int(std::min<std::intptr_t>(frame->width, block->width));
    // A field's height counts every other row, so it is doubled: 240 field rows reach 480 image
    // rows.
    std::intptr_t lines = (frame->fieldMode == 1 || frame->fieldMode == 2) ? 2 * frame->height : frame->height;
    const int rows = int(std::min<std::intptr_t>(lines, block->height));
    if (n < 1 || rows < 1)
        return;
    const int format = int(frame->pixelFormat);
    if (format < 0 || format > 3)
        return;
    // Scratch row for format 2, allocated once and overwritten for each line.
    std::vector<unsigned char> swapped;
    if (format == 2)
        swapped.resize(std::size_t(n) * 4);

    for (int y = 0; y < rows; ++y) {
        const unsigned char* src = nullptr;
        const unsigned char* chroma = nullptr;
        if (frame->dominance == 0) {
            if (frame->frame)
                src = frame->frame + std::ptrdiff_t(y) * frame->rowBytes;
            if (frame->alpha)
                chroma = frame->alpha + std::ptrdiff_t(y) * frame->alphaRowBytes;
        } else {
            // Dominance 1: field 2 on the odd lines; 2: field 1 on the odd lines.
            const bool odd = (y & 1) != 0;
            const bool secondField = frame->dominance == 1 ? odd : !odd;
            const unsigned char* start = secondField ? frame->field2 : frame->field1;
            const unsigned char* alphaStart = secondField ? frame->alpha : frame->alpha1;
            // Image rows 6 and 7 both take row 3, each of its own field.
            const std::ptrdiff_t fieldRow = y / 2;
            if (start)
                src = start + fieldRow * frame->rowBytes;
            if (alphaStart)
                chroma = alphaStart + fieldRow * frame->alphaRowBytes;
        }
        // A missing field skips just its own lines; those of the other field are still written.
        if (!src)
            continue;
        Pixel* dst = block->pixels + std::size_t(y) * std::size_t(block->width);
        switch (format) {
        case 0:
        case 3:
            std::memcpy(dst, src, std::size_t(n) * sizeof(Pixel));
            break;
        case 1:
            YUVToRGBA(src, chroma, dst, n);
            break;
        case 2:
            Swap_YUYV(swapped.data(), src, n);
            YUVToRGBA(swapped.data(), chroma, dst, n);
            break;
        }
    }
}

#include "raster/videocopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "raster/colourspace.h"
#include "raster/rgbablock.h"
#include "raster/videoblock.h"

void CopyVideoBlock(RGBABlock* block, const VideoBlock* frame)
{
    if (!block || !block->pixels || !frame)
        return;
    const int n = std::min(frame->width, block->width);
    int rows = (frame->fieldMode == 1 || frame->fieldMode == 2) ? 2 * frame->height : frame->height;
    rows = std::min(rows, block->height);
    if (n < 1 || rows < 1)
        return;
    const int format = frame->pixelFormat;
    if (format < 0 || format > 3)
        return;
    std::vector<unsigned char> swapped;
    if (format == 2)
        swapped.resize(std::size_t(n) * 4);

    for (int y = 0; y < rows; ++y) {
        const unsigned char* src = nullptr;
        const unsigned char* chroma = nullptr;
        if (frame->interlace == 0) {
            if (frame->frameStart)
                src = frame->frameStart + std::ptrdiff_t(y) * frame->rowBytes;
            if (frame->chromaStart)
                chroma = frame->chromaStart + std::ptrdiff_t(y) * frame->chromaRowBytes;
        } else {
            const bool odd = (y & 1) != 0;
            const bool firstField = frame->interlace == 1 ? odd : !odd;
            const unsigned char* start = firstField ? frame->field1Start : frame->field2Start;
            const unsigned char* chromaStart = firstField ? frame->chromaStart : frame->chromaStart2;
            const std::ptrdiff_t fieldRow = y / 2;
            if (start)
                src = start + fieldRow * frame->rowBytes;
            if (chromaStart)
                chroma = chromaStart + fieldRow * frame->chromaRowBytes;
        }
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

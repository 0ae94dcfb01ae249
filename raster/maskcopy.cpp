/*
 * Copies rectangles row by row between blocks, widening 8-bit samples or pixel alpha to 16 bits
 * where the destination is a mask.
 */
#include "raster/maskcopy.h"

#include <cstddef>
#include <cstring>

#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

namespace {

template <class Block>
inline auto At(const Block* b, int x, int y)
{
    // The product is formed in ptrdiff_t so that a large block does not overflow int.
    return b->samples + std::ptrdiff_t(y) * b->width + x;
}

} // namespace

void HCopyByteBlockToByteBlock(const ByteBlock* source, int sx, int sy, ByteBlock* destination, int dx, int dy, int w,
                               int h)
{
    // A negative w would turn into a huge length in the size_t conversion below.
    if (w < 1)
        return;
    for (int j = 0; j < h; ++j)
        std::memmove(At(destination, dx, dy + j), At(source, sx, sy + j), std::size_t(w));
}

void HCopyByteBlockToMaskBlock(const ByteBlock* source, int sx, int sy, MaskBlock* destination, int dx, int dy, int w,
                               int h)
{
    for (int j = 0; j < h; ++j) {
        const std::uint8_t* s = At(source, sx, sy + j);
        std::uint16_t* d = At(destination, dx, dy + j);
        // Multiplying by 257 maps 0 to 0, 128 to 32896 and 255 to exactly 65535, so full coverage
        // stays full.
        for (int i = 0; i < w; ++i)
            d[i] = std::uint16_t(s[i] * 257u);
    }
}

void HCopyRGBABlockToMaskBlock(const RGBABlock* source, int sx, int sy, MaskBlock* destination, int dx, int dy, int w,
                               int h)
{
    for (int j = 0; j < h; ++j) {
        const Pixel* s = source->pixels + std::ptrdiff_t(sy + j) * source->width + sx;
        std::uint16_t* d = At(destination, dx, dy + j);
        for (int i = 0; i < w; ++i)
            d[i] = std::uint16_t(nPixel::Alpha(s[i]) * 257u);
    }
}

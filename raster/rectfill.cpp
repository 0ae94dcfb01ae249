/*
 * Fills rectangles row by row with a plain store, a colour laid over or behind, or a new alpha
 * byte. Corner rectangles are ordered and cut to the block by ClipCorners before a row address is
 * formed. HRectClipBlock first cuts to its own rectangle, then leaves the block's bounds to
 * HRectBlock.
 */
#include "raster/rectfill.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "raster/maskblock.h"
#include "raster/pixelops.h"
#include "raster/pixelrun.h"
#include "raster/rgbablock.h"

namespace {

// Orders the corners and cuts them to a width x height block; false when nothing is left.
bool ClipCorners(int& x1, int& y1, int& x2, int& y2, int width, int height)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Must come before the clamps, which would turn columns 12 to 15 of a block 10 wide into 12 to
    // 9.
    if (x1 >= width || x2 < 0 || y1 >= height || y2 < 0)
        return false;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width - 1);
    y2 = std::min(y2, height - 1);
    return true;
}

// Calls op(row start, count) for each row of the clipped rectangle.
template <class Op>
void ForRows(RGBABlock* block, int x1, int y1, int x2, int y2, Op op)
{
    if (!block || !block->pixels || !ClipCorners(x1, y1, x2, y2, block->width, block->height))
        return;
    const std::size_t w = std::size_t(block->width);
    for (int y = y1; y <= y2; ++y)
        op(block->pixels + std::size_t(y) * w + x1, x2 - x1 + 1);
}

} // namespace

void HRectBlock(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour)
{
    ForRows(block, x1, y1, x2, y2, [colour](Pixel* row, int n) { pixelset(row, colour, n); });
}

void HRectMaskBlock(MaskBlock* block, int x1, int y1, int x2, int y2, unsigned short value)
{
    if (!block || !block->samples || !ClipCorners(x1, y1, x2, y2, block->width, block->height))
        return;
    const std::size_t w = std::size_t(block->width);
    for (int y = y1; y <= y2; ++y)
        std::fill_n(block->samples + std::size_t(y) * w + x1, x2 - x1 + 1, std::uint16_t(value));
}

void HRectClipBlock(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour, int cx1, int cy1, int cx2,
                    int cy2)
{
    // Corners in either order, as in HRectBlock.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // An empty overlap has to end here, since HRectBlock reorders crossed corners: columns 0 to 3
    // with a clip of 5 to 9 would be passed as 5 and 3 and painted as 3 to 5.
    if (x2 < cx1 || y2 < cy1 || x1 > cx2 || y1 > cy2)
        return;
    HRectBlock(block, std::max(x1, cx1), std::max(y1, cy1), std::min(x2, cx2), std::min(y2, cy2), colour);
}

void HRectBlockBehind(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour)
{
    if (!block || !block->pixels || !ClipCorners(x1, y1, x2, y2, block->width, block->height))
        return;
    const std::size_t w = std::size_t(block->width);
    const int n = x2 - x1 + 1;
    // Widened before multiplying, as the pixel count of a large block can pass the int range.
    const long long count = (long long)n * (y2 - y1 + 1);
    // The table takes 256 entries to build, so it is used only when there are more pixels than
    // that.
    if (count > 256) {
        // One addition per pixel: valid premultiplied pixels cannot carry between bytes.
        Pixel table[256];
        nPixel::BehindTable(colour, table);
        for (int y = y1; y <= y2; ++y) {
            Pixel* row = block->pixels + std::size_t(y) * w + x1;
            // A colour byte is at most its pixel's alpha a, and the amount added at most 255 - a,
            // so no sum passes 255. Opaque pixels gain 0.
            for (int i = 0; i < n; ++i)
                row[i] += table[nPixel::Alpha(row[i])];
        }
        return;
    }
    for (int y = y1; y <= y2; ++y) {
        Pixel* row = block->pixels + std::size_t(y) * w + x1;
        for (int i = 0; i < n; ++i) {
            const unsigned a = nPixel::Alpha(row[i]);
            // The two ends need no arithmetic: a clear pixel shows the whole colour, an opaque one
            // none of it.
            if (a == 0)
                row[i] = colour;
            else if (a != 255)
                row[i] = nPixel::Behind(row[i], colour);
        }
    }
}

void HRectBlockBlend(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour)
{
    const unsigned alpha = nPixel::Alpha(colour);
    // Over would scale the old pixel by 0 here, so a plain fill gives the same result.
    if (alpha == 255) {
        HRectBlock(block, x1, y1, x2, y2, colour);
        return;
    }
    // Leaves the pixels alone even if the colour's other bytes are not 0, which Over would add.
    if (alpha == 0)
        return;
    ForRows(block, x1, y1, x2, y2, [colour](Pixel* row, int n) {
        for (int i = 0; i < n; ++i)
            row[i] = nPixel::Over(row[i], colour);
    });
}

void HRectBlockAlpha(RGBABlock* block, int x, int y, int w, int h, unsigned char alpha)
{
    const std::size_t bw = std::size_t(block->width);
    for (int j = 0; j < h; ++j) {
        Pixel* row = block->pixels + std::size_t(y + j) * bw + x;
        // Alpha is the low byte: 0x11223380 with alpha 0x40 becomes 0x11223340. Colours are not
        // rescaled, so the pixel stays validly premultiplied only while none of them exceeds the
        // new alpha.
        for (int i = 0; i < w; ++i)
            row[i] = (row[i] & ~Pixel(0xff)) | alpha;
    }
}

void HFillBlockAlpha(RGBABlock* block, unsigned char alpha)
{
    if (!block || !block->pixels)
        return;
    // Counts image pixels only; the spare rows of an owning block keep their contents.
    const std::size_t n = std::size_t(block->width) * std::size_t(block->height);
    Pixel* p = block->pixels;
    for (std::size_t i = 0; i < n; ++i)
        p[i] = (p[i] & ~Pixel(0xff)) | alpha;
}

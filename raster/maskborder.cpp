/*
 * Widens a mask by an element of offsets and paints a colour into a block by the strength of the
 * result. The two Dilate functions turn the radii into one half-width per element row, gather
 * these and the pointers in a cMaskBorderParams, and hand the block rows to a worker, directly or
 * through RunMultiProc. The worker has RowMax compute the widened mask for one block row, then
 * mixes the colour in pixel by pixel. The record is not changed during the run and a worker writes
 * just the rows of its band, so bands share no written data.
 */
#include "raster/maskborder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/runmultiproc.h"
#include "raster/byteblock.h"
#include "raster/elementrows.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "raster/windowmax.h"

// The record of the border workers. The element is kept as the half-width of
// each of its rows (the cells of a row form the run -half .. half).
struct cMaskBorderParams {
    int rx, ry;
    Pixel colour;
    // The source is either mask or bytes, depending on the entry function; the other pointer stays
    // null and the worker chosen must match.
    const MaskBlock* mask;
    const ByteBlock* bytes;
    RGBABlock* block;
    int reach;        // element rows -reach .. reach
    const int* half;  // half[j + reach], -1 for an empty row
};

namespace {

// M of every pixel of block row y: the largest mask sample under the element
// centred on it (samples outside the mask count as 0).
template <typename S>
void RowMax(S* out, cWindowMax<S>& rows, const S* samples, int mw, int mh, const cMaskBorderParams& p, int y,
            int width)
{
    // Zero is the neutral start for a maximum, so pixels that no element row connects to the mask
    // end with M = 0.
    std::fill(out, out + width, S(0));
    for (int j = -p.reach; j <= p.reach; ++j) {
        const int h = p.half[j + p.reach];
        // Skipping an element row that falls above or below the mask gives the same maximum as
        // reading it as zeros.
        if (h < 0 || y + j < 0 || y + j >= mh)
            continue;
        rows.Load(samples + std::size_t(y + j) * mw, mw);
        rows.Apply(out, -h, 2 * h + 1);
    }
}

// The widest half-width sizes the window object once, so that it serves the narrower element rows
// as well.
int MaxHalf(const cMaskBorderParams& p)
{
    int m = 0;
    for (int j = 0; j <= 2 * p.reach; ++j)
        m = std::max(m, p.half[j]);
    return m;
}

// The workers treat byte 0 as alpha, which is the low byte of a Pixel on a little-endian machine.
std::uint8_t* Bytes(Pixel& p)
{
    return reinterpret_cast<std::uint8_t*>(&p);
}

// Each channel trunc(float(C) * f), f = M / 65535.
void Scaled(Pixel& p, Pixel colour, unsigned m)
{
    // With m = 32768, f is about 0.500008, so a channel of 200 becomes 100. Alpha is scaled along
    // with the colours.
    const double f = static_cast<float>(m) / 65535.0;
    std::uint8_t* d = Bytes(p);
    const std::uint8_t* c = Bytes(colour);
    for (int i = 0; i < 4; ++i)
        d[i] = static_cast<std::uint8_t>(static_cast<float>(c[i]) * f);
}

int Border(const cMaskBorderParams& p, int first, int last, bool behind)
{
    const MaskBlock& m = *p.mask;
    RGBABlock& b = *p.block;
    Pixel colour = p.colour;
    const std::uint8_t* c = Bytes(colour);
    const int maxHalf = MaxHalf(p);
    // The window object and row buffer are local to the call, so workers running at the same time
    // do not share them.
    cWindowMax<std::uint16_t> rows(b.width, maxHalf, 2 * maxHalf + 1);
    std::vector<std::uint16_t> window(static_cast<std::size_t>(b.width));
    for (int y = first; y <= last; ++y) {
        Pixel* row = b.pixels + std::size_t(y) * b.width;
        // A row without any transparency cannot change in the behind form, so the costly RowMax is
        // avoided.
        if (behind && std::all_of(row, row + b.width, [](Pixel q) { return nPixel::Alpha(q) == 255; }))
            continue;
        RowMax(window.data(), rows, m.samples, m.width, m.height, p, y, b.width);
        for (int x = 0; x < b.width; ++x) {
            Pixel& px = row[x];
            std::uint8_t* d = Bytes(px);
            const unsigned a = d[0];
            if (behind && a == 255)
                continue;
            const unsigned mmax = window[x];
            if (mmax == 0)
                continue;
            if (!behind) {
                if (mmax == 65535) {
                    px = p.colour;
                } else if (a > 0) {
                    // The factor is 1 / 65535. For mmax = 32768 a channel going from 100 towards
                    // 200 gains trunc(50.0008) = 50 and becomes 150; the signed difference also
                    // lets it go down, from 100 towards 0 to 50.
                    const float t = static_cast<float>(mmax) * 1.5259022e-5f;
                    for (int i = 0; i < 4; ++i)
                        d[i] = static_cast<std::uint8_t>(d[i] + static_cast<int>(static_cast<float>(int(c[i]) - int(d[i])) * t));
                } else {
                    Scaled(px, p.colour, mmax);
                }
            } else if (a == 0) {
                if (mmax == 65535)
                    px = p.colour;
                else
                    Scaled(px, p.colour, mmax);
            } else {
                // The factor is 1 / (65535 * 255), and the integer product, at most 16711425, fits
                // in unsigned. With mmax = 65535 and a = 127, t is about 0.502, so a colour
                // channel of 200 adds 100. The sum stays within a byte as long as d[i] is no
                // larger than a.
                const float t = static_cast<float>(mmax * (255 - a)) * 5.98393e-8f;
                for (int i = 0; i < 4; ++i)
                    d[i] = static_cast<std::uint8_t>(d[i] + static_cast<int>(static_cast<float>(c[i]) * t));
            }
        }
    }
    return 1;
}

// Element rows for the radii, limited to what can reach from the block into the mask.
int BuildRows(std::vector<int>& half, double k, int rx, int ry, int span, int rowsSpan)
{
    // An offset of rowsSpan rows or more cannot join a block row to a mask row, so capping the
    // reach loses nothing and keeps the table small for a huge ry. The same holds for top and the
    // columns.
    const int reach = std::min(ry, rowsSpan - 1);
    const int top = std::min(rx, span - 1);
    const double bound = double(rx) * double(rx);
    // Entry j + reach belongs to element row j. With rx = 5, k = 1 and j = 3, i^2 may be at most
    // 25 - 9 = 16, so the half-width is 4 unless top is smaller.
    half.assign(std::size_t(2) * reach + 1, -1);
    for (int j = -reach; j <= reach; ++j)
        half[j + reach] = ElementHalfWidth(k, j, bound, top);
    return reach;
}

} // namespace

int ThreadBorder(void* runner, int first, int last, void* data)
{
    return Border(*static_cast<const cMaskBorderParams*>(data), first, last, false);
}

int ThreadBorderBehind(void* runner, int first, int last, void* data)
{
    return Border(*static_cast<const cMaskBorderParams*>(data), first, last, true);
}

int ThreadByteBorder(void* runner, int first, int last, void* data)
{
    const cMaskBorderParams& p = *static_cast<const cMaskBorderParams*>(data);
    const ByteBlock& m = *p.bytes;
    RGBABlock& b = *p.block;
    Pixel colour = p.colour;
    const std::uint8_t* c = Bytes(colour);
    const int maxHalf = MaxHalf(p);
    cWindowMax<std::uint8_t> rows(b.width, maxHalf, 2 * maxHalf + 1);
    std::vector<std::uint8_t> window(static_cast<std::size_t>(b.width));
    for (int y = first; y <= last; ++y) {
        Pixel* row = b.pixels + std::size_t(y) * b.width;
        if (std::all_of(row, row + b.width, [](Pixel q) { return nPixel::Alpha(q) == 255; }))
            continue;
        RowMax(window.data(), rows, m.samples, m.width, m.height, p, y, b.width);
        for (int x = 0; x < b.width; ++x) {
            Pixel& px = row[x];
            std::uint8_t* d = Bytes(px);
            const unsigned a = d[0];
            if (a == 255)
                continue;
            // A full sample under the pixel itself counts whatever the element.
            unsigned mmax = window[x];
            // The mask may be smaller than the block, so x and y are checked before the sample is
            // read.
            if (x < m.width && y < m.height && m.samples[std::size_t(y) * m.width + x] == 255)
                mmax = 255;
            if (mmax == 0)
                continue;
            if (a == 0) {
                if (mmax == 255) {
                    px = colour;
                } else {
                    for (int i = 0; i < 4; ++i)
                        d[i] = static_cast<std::uint8_t>(div255(c[i] * mmax));
                }
            } else {
                // 65025 is 255 * 255, which brings both factors to the range 0 to 1. With a = 155
                // and mmax = 51, t is 5100 / 65025, about 0.078, and a channel of 200 adds 15.
                const double t = double((255 - a) * mmax) / 65025.0;
                for (int i = 0; i < 4; ++i)
                    d[i] = static_cast<std::uint8_t>(d[i] + static_cast<int>(t * c[i]));
            }
        }
    }
    return 1;
}

void DilateMask2Block(const MaskBlock* mask, RGBABlock* block, Pixel colour, double k, int behind, int rx, int ry)
{
    if (!mask || !block || !mask->samples || !block->pixels || rx < 0 || ry < 0 || mask->width < 1 ||
        mask->height < 1 || block->width < 1 || block->height < 1)
        return;
    std::vector<int> half;
    cMaskBorderParams p{};
    p.rx = rx;
    p.ry = ry;
    p.colour = colour;
    p.mask = mask;
    p.block = block;
    p.reach = BuildRows(half, k, rx, ry, std::max(mask->width, block->width), std::max(mask->height, block->height));
    // The record borrows the vector's storage, so half must stay alive and unresized while workers
    // read it.
    p.half = half.data();
    int (*worker)(void*, int, int, void*) = behind ? ThreadBorderBehind : ThreadBorder;
    // Row ranges are inclusive, hence height - 1. Blocks under 15 rows are done on the calling
    // thread with a null runner, which the workers do not use.
    if (block->height >= 15)
        RunMultiProc(worker, 0, block->height - 1, &p);
    else
        worker(nullptr, 0, block->height - 1, &p);
}

void DilateByte2BlockBehind(const ByteBlock* mask, RGBABlock* block, Pixel colour, double k, int rx, int ry)
{
    if (!mask || !block || !mask->samples || !block->pixels || rx < 0 || ry < 0 || mask->width < 1 ||
        mask->height < 1 || block->width < 1 || block->height < 1)
        return;
    std::vector<int> half;
    cMaskBorderParams p{};
    p.rx = rx;
    p.ry = ry;
    p.colour = colour;
    p.bytes = mask;
    p.block = block;
    p.reach = BuildRows(half, k, rx, ry, std::max(mask->width, block->width), std::max(mask->height, block->height));
    p.half = half.data();
    if (block->height >= 15)
        RunMultiProc(ThreadByteBorder, 0, block->height - 1, &p);
    else
        ThreadByteBorder(nullptr, 0, block->height - 1, &p);
}

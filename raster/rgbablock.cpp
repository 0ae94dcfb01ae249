#include "raster/rgbablock.h"
#include "raster/prefaultblock.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/memuse.h"
#include "core/prefault.h"
#include "core/zeropages.h"
#include "raster/blockbudget.h"
#include "raster/pixelrun.h"

namespace {

// Pixels of an owning buffer: the image and two spare rows.
std::size_t OwnedPixelCount(int w, int h)
{
    return std::size_t(w) * (std::size_t(h) + 2);
}

// The bytes the block budget counts for an owning buffer of w x h (at least one
// pixel) and its row table.
std::uint64_t BudgetBytes(int w, int h)
{
    std::uint64_t const n = std::uint64_t(w) * (std::uint64_t(h) + 2);
    return BlockBufferBytes(n ? n : 1, sizeof(Pixel), std::uint64_t(h));
}

} // namespace

RGBABlock::RGBABlock()
{
    Build(1, 1, true);
    if (pixels)
        pixels[0] = 0;
}

RGBABlock::RGBABlock(int w, int h, bool clearPixels)
{
    Build(w, h, true, clearPixels);
}

RGBABlock::RGBABlock(int w, int h, Pixel* buffer)
{
    pixels = buffer;
    Build(w, h, false);
}

RGBABlock::RGBABlock(const RGBABlock& other)
{
    // Pages of the other never written are not read, and stay unwritten here.
    Build(other.width, other.height, true, true);
    if (pixels && other.pixels)
        nOS::CopyMemory(pixels, other.pixels, std::size_t(width) * std::size_t(height) * sizeof(Pixel));
}

RGBABlock::~RGBABlock()
{
    Release();
}

void RGBABlock::Build(int w, int h, bool owning, bool zeroed)
{
    // Sizes must not be negative; treat a negative size as empty.
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    free = rgbablock_free;
    clear = rgbablock_clear;
    owner = owning ? 1 : 0;
    // Every owned buffer is taken through the block budget, whatever made its size:
    // refused there, the block has no pixels, as when the system has no memory.
    if (owning) {
        pixels = nullptr;
        if (TakeBlockBytes(BudgetBytes(width, height))) {
            // At least one pixel so that an empty block still has a buffer.
            std::size_t n = OwnedPixelCount(width, height);
            // A cleared buffer from calloc: memory fresh from the system is zero already and
            // costs no pass of writes.
            pixels = static_cast<Pixel*>(zeroed ? std::calloc(n ? n : 1, sizeof(Pixel))
                                                : std::malloc((n ? n : 1) * sizeof(Pixel)));
            if (!pixels)
                ReturnBlockBytes(BudgetBytes(width, height));
        }
    }
    if (height > 0) {
        // Zeroed by the system: a table without pixels costs no writes.
        rows = static_cast<Pixel**>(std::calloc(std::size_t(height), sizeof(Pixel*)));
        if (!rows && owning && pixels) {
            std::free(pixels);
            pixels = nullptr;
            ReturnBlockBytes(BudgetBytes(width, height));
        }
    }
    // Without pixels the row table holds null rows rather than stray pointers.
    if (rows && pixels)
        for (int y = 0; y < height; ++y)
            rows[y] = pixels + std::size_t(y) * std::size_t(width);
    AddUseMem(CountedBytes());
}

void RGBABlock::Release()
{
    FreeUseMem(CountedBytes());
    if (owner && pixels) {
        std::free(pixels);
        ReturnBlockBytes(BudgetBytes(width, height));
    }
    std::free(rows);
    pixels = nullptr;
    rows = nullptr;
}

std::int64_t RGBABlock::CountedBytes() const
{
    std::int64_t bytes = std::int64_t(height) * std::int64_t(sizeof(Pixel*)) + std::int64_t(sizeof(RGBABlock));
    if (owner)
        bytes += std::int64_t(OwnedPixelCount(width, height) * sizeof(Pixel));
    return bytes;
}

RGBABlock* RGBABlock::Duplicate() const
{
    RGBABlock* copy = new (std::nothrow) RGBABlock(*this);
    if (copy && !copy->pixels) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void RGBABlock::Clear()
{
    if (!pixels || width < 1 || height < 1)
        return;
    std::size_t const bytes = std::size_t(width) * std::size_t(height) * sizeof(Pixel);
    // Owned pixels come from malloc, where a page never written reads as zero; another's
    // buffer may be any memory.
    if (owner)
        nOS::ClearMemory(pixels, bytes);
    else
        std::memset(pixels, 0, bytes);
}

void RGBABlock::Fill(Pixel value)
{
    if (!pixels)
        return;
    Pixel* p = pixels;
    std::size_t left = std::size_t(width) * std::size_t(height);
    // pixelset takes an int count: fill very large images in pieces.
    while (left > 0) {
        int n = left > (1u << 30) ? (1 << 30) : int(left);
        pixelset(p, value, n);
        p += n;
        left -= std::size_t(n);
    }
}

int RGBABlock::Resize(int w, int h)
{
    if (w == width && h == height)
        return 1;
    // The record's free and clear operations stay as they are.
    auto keepFree = free;
    auto keepClear = clear;
    Release();
    Build(w, h, true);
    free = keepFree;
    clear = keepClear;
    return pixels ? 1 : 0;
}

RGBABlock* AllocBlock(int w, int h)
{
    if (w < 1 || h < 1)
        return nullptr;
    RGBABlock* block = new (std::nothrow) RGBABlock(w, h, true);
    if (block && !block->pixels) {
        delete block;
        return nullptr;
    }
    return block;
}

RGBABlock* AllocBlockFast(int w, int h)
{
    RGBABlock* block = new (std::nothrow) RGBABlock(w, h, false);
    if (block && !block->pixels) {
        delete block;
        return nullptr;
    }
    return block;
}

void PrefaultBlock(RGBABlock* block)
{
    if (block && block->owner && block->pixels)
        nOS::PrefaultMemory(block->pixels, OwnedPixelCount(block->width, block->height) * sizeof(Pixel));
}

void rgbablock_free(RGBABlock* block)
{
    delete block;
}

void rgbablock_clear(RGBABlock* block, unsigned long value)
{
    if (block)
        block->Fill(Pixel(value));
}

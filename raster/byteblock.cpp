#include "raster/byteblock.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/memuse.h"

namespace {

std::size_t ImageSamples(const ByteBlock& b)
{
    return std::size_t(b.width) * std::size_t(b.height);
}

// Counted: the image and its spare row (not the margin), the row table, the record.
std::int64_t CountedBytes(const ByteBlock& b)
{
    return std::int64_t(std::size_t(b.width) * (std::size_t(b.height) + 1) * sizeof(std::uint8_t))
        + std::int64_t(b.height) * std::int64_t(sizeof(std::uint8_t*)) + std::int64_t(sizeof(ByteBlock));
}

} // namespace

ByteBlock::ByteBlock(int w, int h, bool clearSamples)
{
    // Sizes must not be negative; treat a negative size as empty.
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    free = byteblock_free;
    clear = byteblock_clear;
    const std::size_t n = std::size_t(width) * (std::size_t(height) + 1) + 32;
    samples = static_cast<std::uint8_t*>(std::malloc(n * sizeof(std::uint8_t)));
    if (height > 0) {
        rows = static_cast<std::uint8_t**>(std::malloc(std::size_t(height) * sizeof(std::uint8_t*)));
        if (!rows) {
            std::free(samples);
            samples = nullptr;
        }
    }
    // Without samples the row table holds null rows rather than stray pointers.
    if (rows)
        for (int y = 0; y < height; ++y)
            rows[y] = samples ? samples + std::size_t(y) * std::size_t(width) : nullptr;
    if (samples) {
        if (clearSamples)
            std::fill_n(samples, ImageSamples(*this), std::uint8_t(0));
    }
    AddUseMem(CountedBytes(*this));
}

ByteBlock::~ByteBlock()
{
    FreeUseMem(CountedBytes(*this));
    std::free(samples);
    std::free(rows);
    samples = nullptr;
    rows = nullptr;
}

ByteBlock* AllocByteBlock(int w, int h)
{
    ByteBlock* block = new (std::nothrow) ByteBlock(w, h, true);
    if (block && !block->samples) {
        delete block;
        return nullptr;
    }
    return block;
}

void byteblock_free(ByteBlock* block)
{
    delete block;
}

void FreeByteBlock(ByteBlock* block)
{
    delete block;
}

void byteblock_clear(ByteBlock* block, unsigned char value)
{
    if (block && block->samples && block->width > 0 && block->height > 0)
        std::fill_n(block->samples, ImageSamples(*block), std::uint8_t(value));
}

// Shared body of the sample blocks (ByteBlock, MaskBlock): the buffer holds the
// image, one spare row and 32 spare samples; the memory-use total counts the
// image with its spare row, the row table and the record. The buffer and its row
// table are taken through the block budget (raster/blockbudget.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "core/memuse.h"
#include "raster/blockbudget.h"

namespace nSampleBlock {

template <class Block>
using Sample = std::remove_pointer_t<decltype(Block::samples)>;

template <class Block>
std::size_t ImageSamples(const Block& b)
{
    return std::size_t(b.width) * std::size_t(b.height);
}

// What the block budget counts for a block of w x h samples.
template <class Block>
std::uint64_t BudgetBytes(int w, int h)
{
    return BlockBufferBytes(std::uint64_t(w) * (std::uint64_t(h) + 1) + 32, sizeof(Sample<Block>), std::uint64_t(h));
}

template <class Block>
std::int64_t CountedBytes(const Block& b)
{
    return std::int64_t(std::size_t(b.width) * (std::size_t(b.height) + 1) * sizeof(Sample<Block>))
        + std::int64_t(b.height) * std::int64_t(sizeof(Sample<Block>*)) + std::int64_t(sizeof(Block));
}

// A negative size counts as empty. Without samples the row table holds null
// rows rather than stray pointers.
template <class Block>
void Construct(Block& b, int w, int h, bool clearSamples)
{
    using T = Sample<Block>;
    b.width = w > 0 ? w : 0;
    b.height = h > 0 ? h : 0;
    const std::size_t n = std::size_t(b.width) * (std::size_t(b.height) + 1) + 32;
    const std::uint64_t budget = BudgetBytes<Block>(b.width, b.height);
    b.samples = nullptr;
    // Refused by the budget, the block has no samples, as when the system has no memory.
    if (TakeBlockBytes(budget)) {
        // Cleared samples from calloc: memory fresh from the system is zero already.
        b.samples = static_cast<T*>(clearSamples ? std::calloc(n, sizeof(T)) : std::malloc(n * sizeof(T)));
        if (!b.samples)
            ReturnBlockBytes(budget);
    }
    if (b.height > 0) {
        // Zeroed by the system: a table without samples costs no writes.
        b.rows = static_cast<T**>(std::calloc(std::size_t(b.height), sizeof(T*)));
        if (!b.rows && b.samples) {
            std::free(b.samples);
            b.samples = nullptr;
            ReturnBlockBytes(budget);
        }
    }
    if (b.rows && b.samples)
        for (int y = 0; y < b.height; ++y)
            b.rows[y] = b.samples + std::size_t(y) * std::size_t(b.width);
    AddUseMem(CountedBytes(b));
}

template <class Block>
void Destroy(Block& b)
{
    FreeUseMem(CountedBytes(b));
    if (b.samples)
        ReturnBlockBytes(BudgetBytes<Block>(b.width, b.height));
    std::free(b.samples);
    std::free(b.rows);
    b.samples = nullptr;
    b.rows = nullptr;
}

// A heap block with cleared samples; null when out of memory.
template <class Block>
Block* Alloc(int w, int h)
{
    Block* block = new (std::nothrow) Block(w, h, true);
    if (block && !block->samples) {
        delete block;
        return nullptr;
    }
    return block;
}

template <class Block>
void Clear(Block* block, Sample<Block> value)
{
    if (block && block->samples && block->width > 0 && block->height > 0)
        std::fill_n(block->samples, ImageSamples(*block), value);
}

} // namespace nSampleBlock

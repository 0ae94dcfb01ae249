// The one budget every image block of the program is taken through (RGBABlock,
// ByteBlock, MaskBlock, whatever made their size): each block's bytes are
// counted from its making to its freeing, and a block is made only where it fits
// in the memory limit (raster/blocklimits.h OutsideMemoryLimit) beside the blocks
// alive and what the program holds (raster/heldmemory.h). A check is a few atomic
// operations, no system call. Safe from any thread.
#pragma once

#include <cstdint>

// Counts bytes for a new block: true when they fit beside what the budget counts
// already (always where the limit is unknown); false, counting nothing, when not.
bool TakeBlockBytes(std::uint64_t bytes);

// Gives back what TakeBlockBytes counted: the block is freed, or was not made.
void ReturnBlockBytes(std::uint64_t bytes);

// Bytes of the image blocks alive.
std::uint64_t LiveBlockBytes();

// The most bytes of image blocks alive at once since ResetPeakBlockBytes (since
// the start when never reset): what a piece of work took at its height.
std::uint64_t PeakBlockBytes();
// Starts the peak again from the blocks alive now.
void ResetPeakBlockBytes();

// What the budget counts as taken: the held memory that is no image block, and
// the larger of the blocks alive and the blocks held (a holder of blocks holds
// blocks alive, or reserves blocks still to be made).
std::uint64_t BudgetUsedBytes();

// Bytes an owning buffer of count samples of sampleBytes each with a row table
// of rows entries takes; UINT64_MAX when that does not fit 64 bits.
std::uint64_t BlockBufferBytes(std::uint64_t count, std::uint64_t sampleBytes, std::uint64_t rows);

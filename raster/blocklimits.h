// Limits on the images the program makes from outside sizes (image files,
// footage, projects, thumbnails, script commands, clipboard data, the
// configuration): no side beyond the largest page, and no block beyond the
// memory left of the limit once the blocks alive and what the program holds
// for long are counted (raster/blockbudget.h).
#pragma once

#include "core/limits.h"

#include <cstdint>
#include <string>

struct RGBABlock;
struct cLoadRefusal;

// Bytes of physical memory of the machine (0 when unknown).
std::uint64_t PhysicalMemoryBytes();

// Bytes of memory that can be had now without swapping (the kernel's
// estimate; the physical memory when unknown, 0 when that is unknown too).
std::uint64_t AvailableMemoryBytes();

// The memory limit: the smaller of the physical memory and the limit of the
// process's container (raster/containermemory.h), or a limit the process sets
// (a harness or a test standing for a smaller machine; 0 restores the
// machine's). 0 when unknown.
std::uint64_t OutsideMemoryLimit();
void SetOutsideMemoryLimit(std::uint64_t bytes);

// The share of the limit that the blocks held for long (the open projects, the
// image cache, the display windows' reduced pictures) may take together
// (nLimits::kHeldMemoryParts). 0 when the limit is unknown.
std::uint64_t HeldMemoryShare();

// Memory a new block may take: the limit less what the block budget counts (the
// blocks alive and what is held, raster/blockbudget.h); UINT64_MAX when the limit
// is unknown.
std::uint64_t OutsideMemoryRoom();

// Bytes an owning block of w x h pixels takes: the pixels, two spare rows and the
// row table (0 for sides below 1).
std::uint64_t BlockBytes(int w, int h);

// Why a size is refused.
enum class eSizeRefusal {
    kNone,              // allowed
    kSideBelowOne,      // a side of 0 or less: nothing to make (a damaged file)
    kSideBeyondLargest, // a side beyond nLimits::kPageSide
    kMemory,            // more memory than there is room for
};

// The refusal of an owning block of w x h within memoryBytes (unlimited when 0).
eSizeRefusal BlockSizeRefusal(int w, int h, std::uint64_t memoryBytes);
// The same within OutsideMemoryRoom().
eSizeRefusal BlockSizeRefusal(int w, int h);

// Whether an owning block of w x h pixels may be made: both sides from 1 to
// nLimits::kPageSide and its buffer no larger than memoryBytes (unlimited when 0).
bool BlockSizeAllowed(int w, int h, std::uint64_t memoryBytes);

// The same within OutsideMemoryRoom().
bool BlockSizeAllowed(int w, int h);

// A new cleared block of a size from outside; null, with nothing asked of the
// allocator, when BlockSizeAllowed refuses the size.
RGBABlock* AllocOutsideBlock(int w, int h);

// The refusal of an image of w x h (core/loadrefusal.h): damaged for a side
// below 1, the largest side for a side beyond it, else not enough memory, with
// the bytes asked and those free.
cLoadRefusal OutsideSizeRefusal(eSizeRefusal why, long long w, long long h);

// The refusal of a block of w x h for the reason BlockSizeRefusal(w, h) gives
// (not enough memory when it allows the size: a caller that refuses on memory of
// its own).
cLoadRefusal BlockRefusal(int w, int h);
// Its warning, for a file whose declared size is refused.
void WarnOutsideSize(int w, int h);

// The refusal of a block of `bytes` (of w x h pixels where given) for memory:
// the bytes asked and those free (core/loadrefusal.h).
cLoadRefusal MemoryRefusal(std::uint64_t bytes, long long w = 0, long long h = 0);
// Its warning.
void WarnMemoryRefused(std::uint64_t bytes, long long w = 0, long long h = 0);

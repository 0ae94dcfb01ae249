// Limits on the images the program makes from outside sizes (image files,
// clipboard data): no side beyond the largest page, no block beyond the memory
// the machine has.
#pragma once

#include <cstdint>

// The largest page side the program allows, in pixels.
constexpr int kLargestPageSide = 32767;

// Bytes of physical memory of the machine (0 when unknown).
std::uint64_t PhysicalMemoryBytes();

// Bytes of memory that can be had now without swapping (the kernel's
// estimate; the physical memory when unknown, 0 when that is unknown too).
std::uint64_t AvailableMemoryBytes();

// Whether an owning block of w x h pixels may be made: both sides from 1 to
// kLargestPageSide and its buffer no larger than memoryBytes (unlimited when 0).
bool BlockSizeAllowed(int w, int h, std::uint64_t memoryBytes);

// The same against the machine's physical memory.
bool BlockSizeAllowed(int w, int h);

// Limits on the images the program makes from outside sizes (image files,
// footage, projects, thumbnails, script commands, clipboard data): no side
// beyond the largest page, no block beyond the memory the machine has.
#pragma once

#include <cstdint>

struct RGBABlock;

// The largest page side the program allows, in pixels.
constexpr int kLargestPageSide = 32767;

// Bytes of physical memory of the machine (0 when unknown).
std::uint64_t PhysicalMemoryBytes();

// Bytes of memory that can be had now without swapping (the kernel's
// estimate; the physical memory when unknown, 0 when that is unknown too).
std::uint64_t AvailableMemoryBytes();

// The memory outside sizes are held to: the machine's physical memory, or less
// where a process sets it (a harness or a test standing for a smaller machine).
// 0 restores the physical memory.
std::uint64_t OutsideMemoryLimit();
void SetOutsideMemoryLimit(std::uint64_t bytes);

// Bytes an owning block of w x h pixels takes: the pixels, two spare rows and the
// row table (0 for sides below 1).
std::uint64_t BlockBytes(int w, int h);

// Whether an owning block of w x h pixels may be made: both sides from 1 to
// kLargestPageSide and its buffer no larger than memoryBytes (unlimited when 0).
bool BlockSizeAllowed(int w, int h, std::uint64_t memoryBytes);

// The same against OutsideMemoryLimit().
bool BlockSizeAllowed(int w, int h);

// A new cleared block of a size from outside; null, with nothing asked of the
// allocator, when BlockSizeAllowed refuses the size.
RGBABlock* AllocOutsideBlock(int w, int h);

// The warning of a file whose declared size is refused: damaged (2350) for a
// side below 1, else too large (1000).
void WarnOutsideSize(int w, int h);

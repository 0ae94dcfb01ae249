#include "raster/blocklimits.h"

#include "core/pixel.h"

#include <unistd.h>

std::uint64_t PhysicalMemoryBytes()
{
    long const pages = ::sysconf(_SC_PHYS_PAGES);
    long const pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

bool BlockSizeAllowed(int w, int h, std::uint64_t memoryBytes)
{
    if (w < 1 || h < 1 || w > kLargestPageSide || h > kLargestPageSide)
        return false;
    // The pixels, two spare rows and the row table.
    std::uint64_t const bytes = std::uint64_t(w) * (std::uint64_t(h) + 2) * sizeof(Pixel)
                                + std::uint64_t(h) * sizeof(Pixel*);
    return memoryBytes == 0 || bytes <= memoryBytes;
}

bool BlockSizeAllowed(int w, int h)
{
    return BlockSizeAllowed(w, h, PhysicalMemoryBytes());
}

#include "raster/blocklimits.h"

#include "core/pixel.h"

#include <cstdio>
#include <unistd.h>

std::uint64_t PhysicalMemoryBytes()
{
    long const pages = ::sysconf(_SC_PHYS_PAGES);
    long const pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

std::uint64_t AvailableMemoryBytes()
{
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kb = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
        std::fclose(f);
        if (found)
            return std::uint64_t(kb) * 1024u;
    }
    return PhysicalMemoryBytes();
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

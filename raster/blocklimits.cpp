#include "raster/blocklimits.h"

#include "core/localstring.h"
#include "core/pixel.h"
#include "core/warn.h"
#include "raster/rgbablock.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> sgOutsideLimit{0};

} // namespace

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

std::uint64_t OutsideMemoryLimit()
{
    std::uint64_t const set = sgOutsideLimit.load(std::memory_order_relaxed);
    return set ? set : PhysicalMemoryBytes();
}

void SetOutsideMemoryLimit(std::uint64_t bytes)
{
    sgOutsideLimit.store(bytes, std::memory_order_relaxed);
}

std::uint64_t BlockBytes(int w, int h)
{
    if (w < 1 || h < 1)
        return 0;
    return std::uint64_t(w) * (std::uint64_t(h) + 2) * sizeof(Pixel) + std::uint64_t(h) * sizeof(Pixel*);
}

bool BlockSizeAllowed(int w, int h, std::uint64_t memoryBytes)
{
    if (w < 1 || h < 1 || w > kLargestPageSide || h > kLargestPageSide)
        return false;
    return memoryBytes == 0 || BlockBytes(w, h) <= memoryBytes;
}

bool BlockSizeAllowed(int w, int h)
{
    return BlockSizeAllowed(w, h, OutsideMemoryLimit());
}

RGBABlock* AllocOutsideBlock(int w, int h)
{
    return BlockSizeAllowed(w, h) ? AllocBlock(w, h) : nullptr;
}

void WarnOutsideSize(int w, int h)
{
    HWarn(GetLocalString(w < 1 || h < 1 ? 2350 : 1000));
}

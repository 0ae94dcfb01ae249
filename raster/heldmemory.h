// The memory the program holds for long in blocks whose sizes came from outside
// (the open projects, the image cache, the display windows' reduced pictures):
// one total that the allocator of outside sizes (raster/blocklimits.h) counts
// against the memory limit. Each holder keeps a cHeldMemory and sets it to what
// it holds. Safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>

class cHeldMemory {
public:
    cHeldMemory() = default;
    ~cHeldMemory();
    cHeldMemory(cHeldMemory const&) = delete;
    cHeldMemory& operator=(cHeldMemory const&) = delete;

    // What this holder holds now, in bytes.
    void Set(std::uint64_t bytes);
    std::uint64_t Bytes() const { return mBytes.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> mBytes{0};
};

// Bytes held by every holder together.
std::uint64_t HeldMemoryBytes();

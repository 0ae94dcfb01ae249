// The memory the program holds for long (the open projects, the image cache, the
// display windows' reduced pictures): one total that the block budget
// (raster/blockbudget.h) counts against the memory limit. Each holder keeps a
// cHeldMemory and sets it to what it holds. A holder of image blocks holds what
// the block budget counts as well: its bytes and the blocks alive stand for the
// same memory (raster/blockbudget.h takes the larger of the two). Safe from any
// thread.
#pragma once

#include <atomic>
#include <cstdint>

// What a holder's bytes are.
enum class eHeldKind {
    kBlocks, // image blocks (held or to be made): the blocks alive count them too
    kOther,  // memory that is no image block (the image cache's slabs)
};

class cHeldMemory {
public:
    explicit cHeldMemory(eHeldKind kind = eHeldKind::kBlocks) : mKind(kind) {}
    ~cHeldMemory();
    cHeldMemory(cHeldMemory const&) = delete;
    cHeldMemory& operator=(cHeldMemory const&) = delete;

    // What this holder holds now, in bytes.
    void Set(std::uint64_t bytes);
    std::uint64_t Bytes() const { return mBytes.load(std::memory_order_relaxed); }

private:
    eHeldKind const mKind;
    std::atomic<std::uint64_t> mBytes{0};
};

// Bytes held by every holder together.
std::uint64_t HeldMemoryBytes();

// Bytes held by the holders of one kind.
std::uint64_t HeldMemoryBytes(eHeldKind kind);

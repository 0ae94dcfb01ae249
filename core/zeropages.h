// Clearing and copying into the program's own allocations (malloc, private anonymous
// mappings) that leave alone the pages never written: such a page reads as zero and is
// backed by no memory, and stays so where it is to hold zeros. A fresh block cleared, or
// copied from a clear one, costs no memory until something is drawn in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nOS {

// Per 4 KiB page of a span of the program's own allocations, whether it was never
// written (and so reads as zero), asked of the system once.
class cUnwrittenPages {
public:
    cUnwrittenPages(void const* at, std::size_t bytes);
    // Whether the system told.
    bool Known() const { return !mEntries.empty(); }
    // Whether every page touching [at, at + bytes), inside the span, was never written.
    bool Holds(void const* at, std::size_t bytes) const;

private:
    std::uintptr_t mFirst = 0;
    std::vector<std::uint64_t> mEntries;
};

// As memset(dst, 0, bytes).
void ClearMemory(void* dst, std::size_t bytes);
// As memcpy(dst, src, bytes); the spans do not overlap.
void CopyMemory(void* dst, void const* src, std::size_t bytes);

} // namespace nOS

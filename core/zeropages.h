// Clearing and copying into the program's own allocations (malloc, private anonymous
// mappings) that leave alone the pages never written: such a page reads as zero and is
// backed by no memory, and stays so where it is to hold zeros. A fresh block cleared, or
// copied from a clear one, costs no memory until something is drawn in it.
#pragma once

#include <cstddef>

namespace nOS {

// As memset(dst, 0, bytes).
void ClearMemory(void* dst, std::size_t bytes);
// As memcpy(dst, src, bytes); the spans do not overlap.
void CopyMemory(void* dst, void const* src, std::size_t bytes);

} // namespace nOS

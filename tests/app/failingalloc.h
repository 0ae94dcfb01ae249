// Allocations that fail on purpose: while a cFailAllocations lives, every array
// new of exactly its size throws std::bad_alloc and every nothrow new of it
// answers null; other sizes are untouched. Not available in builds with the
// address sanitizer (which keeps the allocation operators to itself).
#pragma once

#include <cstddef>

class cFailAllocations {
public:
    explicit cFailAllocations(std::size_t bytes);
    ~cFailAllocations();
    cFailAllocations(cFailAllocations const&) = delete;
    cFailAllocations& operator=(cFailAllocations const&) = delete;
    // How many allocations failed so far.
    int Failed() const;
};

// Whether allocations can be made to fail in this build.
bool CanFailAllocations();

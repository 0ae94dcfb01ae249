/*
 * Replaces the program's array new and nothrow new so that requests of one chosen size fail while
 * a cFailAllocations lives. Its constructor sets a size shared by the whole process, both
 * operators test each request against it through Fails, and its destructor sets it back to 0,
 * which turns failing off.
 */
#include "failingalloc.h"

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_NO_FAILING_ALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_NO_FAILING_ALLOC 1
#endif
#endif

namespace {

std::atomic<std::size_t> sgFailSize{0};
std::atomic<int> sgFailed{0};

[[maybe_unused]] bool Fails(std::size_t bytes)
{
    // Because 0 means off, a request for zero bytes is never failed or counted.
    std::size_t const size = sgFailSize.load(std::memory_order_relaxed);
    if (size == 0 || bytes != size)
        return false;
    sgFailed.fetch_add(1, std::memory_order_relaxed);
    return true;
}

} // namespace

cFailAllocations::cFailAllocations(std::size_t bytes)
{
    // The count is cleared before the size is set, so a failure on another thread right after
    // arming is not wiped out.
    sgFailed = 0;
    sgFailSize = bytes;
}

cFailAllocations::~cFailAllocations()
{
    sgFailSize = 0;
}

int cFailAllocations::Failed() const
{
    return sgFailed;
}

#ifndef VELMORA_NO_FAILING_ALLOC

bool CanFailAllocations()
{
    return true;
}

// The replaced operators hand on to the scalar one, which the default array
// and nothrow deletes pair with.
void* operator new[](std::size_t bytes)
{
    if (Fails(bytes))
        throw std::bad_alloc();
    return ::operator new(bytes);
}

void* operator new(std::size_t bytes, std::nothrow_t const&) noexcept
{
    if (Fails(bytes))
        return nullptr;
    try {
        return ::operator new(bytes);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}

#else

bool CanFailAllocations()
{
    return false;
}

#endif

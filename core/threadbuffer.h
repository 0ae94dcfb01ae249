#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

// A buffer of at least need elements that its owner (usually a thread's own) keeps from
// call to call: made anew only when too small, then grown by half at least, so that calls
// each needing a little more do not make it every time. Null when memory is short.
template <class T>
T* GrowBuffer(std::unique_ptr<T[]>& buffer, std::size_t& size, std::size_t need)
{
    if (size < need) {
        const std::size_t grown = std::max(need, size + size / 2);
        buffer.reset(new (std::nothrow) T[grown]);
        size = buffer ? grown : 0;
    }
    return size >= need ? buffer.get() : nullptr;
}

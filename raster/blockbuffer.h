// A buffer of image samples that is no block (a decoder's converted frame, a
// module's layer, a filter's plane of the image's size): taken through the block
// budget (raster/blockbudget.h) as a block is, and counted while it is held.
// Empty when the budget or the system refuses it.
#pragma once

#include "raster/blockbudget.h"

#include <cstddef>
#include <cstdint>

class cBlockBuffer {
public:
    cBlockBuffer() = default;
    // bytes, uncleared unless asked; empty when refused.
    explicit cBlockBuffer(std::size_t bytes, bool cleared = false);
    ~cBlockBuffer();
    cBlockBuffer(cBlockBuffer&& other) noexcept;
    cBlockBuffer& operator=(cBlockBuffer&& other) noexcept;
    cBlockBuffer(cBlockBuffer const&) = delete;
    cBlockBuffer& operator=(cBlockBuffer const&) = delete;

    // A buffer of count samples of T; empty when refused (or when the bytes do not fit 64 bits).
    template <class T>
    static cBlockBuffer Of(std::size_t count, bool cleared = false)
    {
        std::uint64_t const bytes = BlockBufferBytes(count, sizeof(T), 0);
        return bytes > SIZE_MAX ? cBlockBuffer() : cBlockBuffer(std::size_t(bytes), cleared);
    }

    std::uint8_t* Data() const { return mData; }
    template <class T>
    T* As() const
    {
        return reinterpret_cast<T*>(mData);
    }
    std::size_t Size() const { return mSize; }
    bool Empty() const { return !mData; }

private:
    void Release();

    std::uint8_t* mData = nullptr;
    std::size_t mSize = 0;
};

// A buffer of image samples that is no block (a decoder's converted frame, a
// module's layer): taken through the block budget (raster/blockbudget.h) as a
// block is, and counted while it is held. Empty when the budget or the system
// refuses it.
#pragma once

#include <cstddef>
#include <cstdint>

class cBlockBuffer {
public:
    cBlockBuffer() = default;
    // bytes uncleared; empty when refused.
    explicit cBlockBuffer(std::size_t bytes);
    ~cBlockBuffer();
    cBlockBuffer(cBlockBuffer&& other) noexcept;
    cBlockBuffer& operator=(cBlockBuffer&& other) noexcept;
    cBlockBuffer(cBlockBuffer const&) = delete;
    cBlockBuffer& operator=(cBlockBuffer const&) = delete;

    std::uint8_t* Data() const { return mData; }
    std::size_t Size() const { return mSize; }
    bool Empty() const { return !mData; }

private:
    void Release();

    std::uint8_t* mData = nullptr;
    std::size_t mSize = 0;
};

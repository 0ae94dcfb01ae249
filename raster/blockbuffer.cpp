/*
 * Keeps the allocation and its count in the budget in step: the bytes are counted before malloc or
 * calloc runs, and Release gives back the same mSize once the memory is freed.
 */
#include "raster/blockbuffer.h"

#include "raster/blockbudget.h"

#include <cstdlib>
#include <utility>

cBlockBuffer::cBlockBuffer(std::size_t bytes, bool cleared)
{
    if (bytes == 0 || !TakeBlockBytes(bytes))
        return;
    // Cleared from calloc: memory fresh from the system is zero already.
    mData = static_cast<std::uint8_t*>(cleared ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (!mData) {
        ReturnBlockBytes(bytes);
        return;
    }
    mSize = bytes;
}

cBlockBuffer::~cBlockBuffer()
{
    Release();
}

cBlockBuffer::cBlockBuffer(cBlockBuffer&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0))
{
}

cBlockBuffer& cBlockBuffer::operator=(cBlockBuffer&& other) noexcept
{
    if (this != &other) {
        // The held buffer must go first, or its pointer and its count in the budget would be lost.
        Release();
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

void cBlockBuffer::Release()
{
    if (!mData)
        return;
    std::free(mData);
    ReturnBlockBytes(mSize);
    mData = nullptr;
    mSize = 0;
}

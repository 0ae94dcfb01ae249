#include "raster/blockbuffer.h"

#include "raster/blockbudget.h"

#include <cstdlib>
#include <utility>

cBlockBuffer::cBlockBuffer(std::size_t bytes)
{
    if (bytes == 0 || !TakeBlockBytes(bytes))
        return;
    mData = static_cast<std::uint8_t*>(std::malloc(bytes));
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

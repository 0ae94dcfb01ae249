/*
 * Written bytes go into 4096-byte pages that are allocated and zeroed when first touched, while
 * mPosition is the cursor and mSize the furthest extent. Close copies the pages into one
 * contiguous block, the one Data returns, so Data lags behind later writes until Close runs again.
 * A stream over a given buffer has no pages: mData points at that buffer, Read copies straight
 * from it and Write refuses. mMode selects between the two and so also decides who owns mData.
 */
#include "core/filememory.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Page indexes stay well inside the page table's int count.
constexpr long long kMaxSize = static_cast<long long>(INT_MAX / 2) * cFileMemory::kPageSize;

} // namespace

cFileMemory::cFileMemory()
    : mSize(0), mPosition(0), mMode(cFileSystem::kModeWrite), mData(nullptr)
{
}

// A null buffer or a size of zero or less gives an empty stream, so Read stops before it touches
// mData. The cast only lets both kinds of stream share one field; Write returns early in read
// mode.
cFileMemory::cFileMemory(unsigned char const* data, long long size)
    : mSize(data && size > 0 ? size : 0), mPosition(0), mMode(cFileSystem::kModeRead),
      mData(const_cast<unsigned char*>(data))
{
}

cFileMemory::~cFileMemory()
{
    // In read mode mData is the caller's buffer and must not be freed here.
    if (mMode == cFileSystem::kModeWrite)
        delete[] mData;
    for (int i = 0; i < mPages.Count(); ++i)
        delete[] static_cast<unsigned char*>(mPages[i]);
}

cError* cFileMemory::Close()
{
    if (mMode != cFileSystem::kModeWrite)
        return nullptr;
    delete[] mData;
    // At least one byte is allocated, so Data is not null after Close even when nothing was
    // written.
    mData = new unsigned char[static_cast<size_t>(mSize > 0 ? mSize : 1)];
    for (long long at = 0; at < mSize; at += kPageSize) {
        long long page = at / kPageSize;
        // The last piece may be short: a size of 5000 copies 4096 bytes, then 904.
        size_t piece = static_cast<size_t>(std::min<long long>(kPageSize, mSize - at));
        void* src = page < mPages.Count() ? mPages[static_cast<int>(page)] : nullptr;
        if (src)
            std::memcpy(mData + at, src, piece);
        else
            std::memset(mData + at, 0, piece);
    }
    return nullptr;
}

// A growable stream is read from its pages, so what was written since the last
// Close is read too; pages never written read as zeros.
int cFileMemory::Read(void* buffer, int n)
{
    // Seek may leave the position beyond the end, so this test also keeps the subtraction below
    // positive.
    if (n <= 0 || !buffer || mPosition >= mSize)
        return 0;
    int count = static_cast<int>(std::min<long long>(n, mSize - mPosition));
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (mMode != cFileSystem::kModeWrite) {
        std::memcpy(out, mData + mPosition, static_cast<size_t>(count));
        mPosition += count;
        return count;
    }
    int done = 0;
    while (done < count) {
        long long page = mPosition / kPageSize;
        int offset = static_cast<int>(mPosition % kPageSize);
        // A chunk ends at the page boundary: 10 bytes read at position 4090 come as 6 from page 0
        // and 4 from page 1.
        int chunk = std::min(count - done, kPageSize - offset);
        void* src = page < mPages.Count() ? mPages[static_cast<int>(page)] : nullptr;
        if (src)
            std::memcpy(out + done, static_cast<unsigned char*>(src) + offset, static_cast<size_t>(chunk));
        else
            std::memset(out + done, 0, static_cast<size_t>(chunk));
        done += chunk;
        mPosition += chunk;
    }
    return count;
}

int cFileMemory::Write(void const* buffer, int n)
{
    if (mMode != cFileSystem::kModeWrite)
        return -1;
    // Subtracting n from the limit avoids overflowing a sum, and checking first means a refused
    // write stores nothing.
    if (mPosition > kMaxSize || (n > 0 && (!buffer || mPosition > kMaxSize - n)))
        return -1;
    unsigned char const* in = static_cast<unsigned char const*>(buffer);
    int done = 0;
    while (done < n) {
        int page = static_cast<int>(mPosition / kPageSize);
        int offset = static_cast<int>(mPosition % kPageSize);
        int chunk = std::min(n - done, kPageSize - offset);
        // Pages skipped by a seek get null slots and no memory. A first write at position 10000
        // falls in page 2: three slots are added, one page is allocated.
        if (page >= mPages.Count())
            mPages.Append(nullptr, page + 1 - mPages.Count());
        if (!mPages[page]) {
            unsigned char* fresh = new unsigned char[kPageSize];
            std::memset(fresh, 0, kPageSize);
            mPages[page] = fresh;
        }
        std::memcpy(static_cast<unsigned char*>(mPages[page]) + offset, in + done,
                    static_cast<size_t>(chunk));
        done += chunk;
        mPosition += chunk;
    }
    mSize = std::max(mSize, mPosition);
    return n > 0 ? n : 0;
}

// A position before the start is refused: the position stays where it was.
cError* cFileMemory::Seek(long long offset, cFileSystem::eSeek origin)
{
    long long base;
    switch (origin) {
    case cFileSystem::kSeekStart: base = 0; break;
    case cFileSystem::kSeekCurrent: base = mPosition; break;
    case cFileSystem::kSeekEnd: base = mSize; break;
    default: return nullptr;
    }
    // base is not negative, so only a positive offset can overflow. A refused seek also returns
    // null; compare Tell to notice it.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > LLONG_MAX - offset))
        return nullptr;
    mPosition = base + offset;
    return nullptr;
}

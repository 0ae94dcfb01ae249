#include "core/allocpool.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

cAllocPool* sgAllocPool = nullptr;

namespace {

// Constant-initialised, so usable during static initialisation and at exit.
std::mutex sgAllocPoolLock;

// Grows the array so that it holds n items without growing again. The room at
// least doubles, so that a pool of many blocks is built in linear time.
void Reserve(cVoidArrayPtr& a, int n)
{
    int const count = a.Count();
    if (n > a.Capacity()) {
        int const room = n > 2 * a.Capacity() ? n : 2 * a.Capacity();
        a.Append(nullptr, room - count);
        a.Remove(count, room - count);
    }
}

void* AllocOrThrow(size_t bytes)
{
    void* p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

cAllocPool::cAllocPool() : mTotal(), mLive(0) {}

cAllocPool::~cAllocPool()
{
    for (int i = 0; i < mChunks.Count(); ++i)
        std::free(mChunks[i]);
}

int cAllocPool::ClassFor(size_t bytes)
{
    // Blocks of class k hold 2^(k+2) bytes: the class is the bit width of
    // bytes - 1, less 2, and at least 1.
    int const k = bytes <= 8 ? 1 : int(std::bit_width(bytes - 1)) - 2;
    return k < kClasses ? k : 0;
}

void* cAllocPool::TakeBlock(int k)
{
    cVoidArrayPtr& list = mFree[k];
    if (list.Count() == 0) {
        // Room first, in both lists, for every block of the class: a failed allocation
        // leaves them as they were, and giving a block back never allocates.
        size_t bytes = BlockBytes(k);
        int blocks = k <= kLargestAreaClass ? kAreaBlocks : 1;
        Reserve(list, mTotal[k] + blocks);
        Reserve(mChunks, mChunks.Count() + 1);
        char* area = static_cast<char*>(AllocOrThrow(bytes * blocks));
        uint32_t const index = static_cast<uint32_t>(mChunks.Count());
        mChunks.Append(area);
        for (int i = 0; i < blocks; ++i) {
            uint32_t* header = reinterpret_cast<uint32_t*>(area + bytes * i);
            header[0] = static_cast<uint32_t>(k);
            header[1] = index;
            list.Append(header);
        }
        mTotal[k] += blocks;
    }
    void* block = list[list.Count() - 1];
    list.Remove(list.Count() - 1);
    ++mLive;
    return block;
}

void cAllocPool::GiveBlock(void* block)
{
    uint32_t k = static_cast<uint32_t*>(block)[0];
    mFree[k].Append(block);
    --mLive;
}

void cAllocPool::ReleaseFreeAreas()
{
    // The free blocks of each area counted through the area index in their headers.
    int const areas = mChunks.Count();
    std::vector<int> free(static_cast<size_t>(areas), 0);
    for (int k = 1; k < kClasses; ++k)
        for (int i = 0; i < mFree[k].Count(); ++i)
            ++free[static_cast<uint32_t*>(mFree[k][i])[1]];
    auto wholly = [&](uint32_t area) {
        uint32_t const k = reinterpret_cast<uint32_t*>(mChunks[int(area)])[0];
        return free[area] == (k <= kLargestAreaClass ? kAreaBlocks : 1);
    };
    // The blocks of wholly free areas leave the free lists, in their order.
    for (int k = 1; k < kClasses; ++k) {
        cVoidArrayPtr& list = mFree[k];
        int kept = 0;
        for (int i = 0; i < list.Count(); ++i)
            if (!wholly(static_cast<uint32_t*>(list[i])[1]))
                list[kept++] = list[i];
        mTotal[k] -= list.Count() - kept;
        list.Remove(kept, list.Count() - kept);
        if (mTotal[k] == 0)
            list = cVoidArrayPtr(); // gives the room back
    }
    // The areas that stay close up, their blocks told their new index.
    int kept = 0;
    for (int a = 0; a < areas; ++a) {
        char* area = static_cast<char*>(mChunks[a]);
        if (wholly(uint32_t(a))) {
            std::free(area);
            continue;
        }
        if (kept != a) {
            uint32_t const k = reinterpret_cast<uint32_t*>(area)[0];
            int const blocks = int(k) <= kLargestAreaClass ? kAreaBlocks : 1;
            for (int i = 0; i < blocks; ++i)
                reinterpret_cast<uint32_t*>(area + BlockBytes(int(k)) * size_t(i))[1] = uint32_t(kept);
        }
        mChunks[kept++] = area;
    }
    mChunks.Remove(kept, areas - kept);
    if (kept == 0)
        mChunks = cVoidArrayPtr();
}

void cAllocPool::ReleaseFree()
{
    std::lock_guard<std::mutex> guard(sgAllocPoolLock);
    if (sgAllocPool)
        sgAllocPool->ReleaseFreeAreas();
}

void* cAllocPool::Take(size_t bytes)
{
    int k = ClassFor(bytes);
    if (k == 0)
        throw std::bad_alloc();
    std::lock_guard<std::mutex> guard(sgAllocPoolLock);
    if (!sgAllocPool)
        sgAllocPool = new cAllocPool;
    return static_cast<char*>(sgAllocPool->TakeBlock(k)) + kHeaderBytes;
}

void cAllocPool::Give(void* payload)
{
    if (!payload)
        return;
    cAllocPool* dead = nullptr;
    {
        std::lock_guard<std::mutex> guard(sgAllocPoolLock);
        sgAllocPool->GiveBlock(static_cast<char*>(payload) - kHeaderBytes);
        if (sgAllocPool->mLive == 0) {
            dead = sgAllocPool;
            sgAllocPool = nullptr;
        }
    }
    // Unreachable by any other thread once unpublished under the lock.
    delete dead;
}

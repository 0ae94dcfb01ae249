/*
 * Keeps untyped pointers in one heap buffer and moves them to a larger one when room runs out.
 * Slots below mCount are in use, and those from there up to mCapacity are spare. Only the buffer
 * is freed here, never the objects pointed to.
 */
#include "core/array.h"

#include <cstring>
#include <new>

namespace {

void** NewSlots(int n)
{
    void** p = new void*[n];
    std::memset(p, 0, sizeof(void*) * n);
    return p;
}

} // namespace

cVoidArrayPtr::cVoidArrayPtr() : mCount(0), mCapacity(16), mItems(NewSlots(16)) {}

// Delegating first gives the assignment a valid empty array whose 16 slots it can reuse.
cVoidArrayPtr::cVoidArrayPtr(const cVoidArrayPtr& other) : cVoidArrayPtr()
{
    *this = other;
}

cVoidArrayPtr::~cVoidArrayPtr()
{
    delete[] mItems;
}

cVoidArrayPtr& cVoidArrayPtr::operator=(const cVoidArrayPtr& other)
{
    if (this == &other)
        return *this;
    // A large enough buffer is kept. An empty source releases it instead, leaving capacity 0 and
    // null items; appending one item then grows to 17 slots.
    if (other.mCount == 0 || other.mCount > mCapacity) {
        delete[] mItems;
        mItems = nullptr;
        mCapacity = other.mCount;
        if (mCapacity > 0)
            mItems = NewSlots(mCapacity);
    }
    mCount = other.mCount;
    if (mCount > 0)
        std::memcpy(mItems, other.mItems, sizeof(void*) * mCount);
    return *this;
}

void cVoidArrayPtr::Grow(int needed)
{
    int capacity = nArray::GrownCapacity(mCapacity, needed);
    // Allocated before the old buffer is freed, so a throwing new leaves the array unchanged.
    void** items = NewSlots(capacity);
    if (mCount > 0)
        std::memcpy(items, mItems, sizeof(void*) * mCount);
    delete[] mItems;
    mItems = items;
    mCapacity = capacity;
}

void cVoidArrayPtr::Append(void* item, int n)
{
    if (n <= 0)
        return;
    if (mCount + n > mCapacity)
        Grow(mCount + n);
    for (int i = 0; i < n; ++i)
        mItems[mCount + i] = item;
    mCount += n;
}

void cVoidArrayPtr::Insert(int index, void* item, int n)
{
    if (n <= 0)
        return;
    // Both parts go straight to their final places around the gap, so nothing is copied twice as
    // it would be after Grow.
    if (mCount + n > mCapacity) {
        int capacity = nArray::GrownCapacity(mCapacity, mCount + n);
        void** items = NewSlots(capacity);
        if (index > 0)
            std::memcpy(items, mItems, sizeof(void*) * index);
        if (mCount > index)
            std::memcpy(items + index + n, mItems + index, sizeof(void*) * (mCount - index));
        delete[] mItems;
        mItems = items;
        mCapacity = capacity;
    } else {
        // Runs downwards, as going up would overwrite items not yet moved.
        for (int i = mCount - 1; i >= index; --i)
            mItems[i + n] = mItems[i];
    }
    for (int i = 0; i < n; ++i)
        mItems[index + i] = item;
    mCount += n;
}

void cVoidArrayPtr::Remove(int index, int n)
{
    // Of 5 items, Remove(1, 2) moves items 3 and 4 to 1 and 2. Capacity stays.
    if (index + n < mCount) {
        for (int i = index + n; i < mCount; ++i)
            mItems[i - n] = mItems[i];
        mCount -= n;
    } else {
        mCount = index;
    }
}

int cVoidArrayPtr::Position(const void* p) const
{
    for (int i = 0; i < mCount; ++i)
        if (mItems[i] == p)
            return i;
    return -1;
}

bool cVoidArrayPtr::RemoveFirst(const void* p)
{
    int i = Position(p);
    if (i < 0)
        return false;
    Remove(i, 1);
    return true;
}

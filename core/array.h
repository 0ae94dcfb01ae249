// Growable arrays: cVoidArrayPtr (untyped pointers), cArrayPtr<T> (its typed face)
// and cArray<T> (values). No locks and no index checks: callers keep indexes within
// 0..Count() (and n >= 0). Growth goes to the needed count plus 16, or to half as much
// again as the room there was when that is more: items appended one at a time cost
// linear time, and small arrays grow as they always did.
#pragma once

#include <climits>
#include <utility>

namespace nArray {

// The room an array of `capacity` slots grows to when it needs `needed`.
inline int GrownCapacity(int capacity, int needed)
{
    long long const wanted = (long long)needed + 16;
    long long const geometric = (long long)capacity + capacity / 2;
    long long const room = wanted > geometric ? wanted : geometric;
    return room < INT_MAX ? int(room) : INT_MAX;
}

} // namespace nArray

class cVoidArrayPtr {
public:
    cVoidArrayPtr();
    cVoidArrayPtr(const cVoidArrayPtr& other);
    ~cVoidArrayPtr();
    cVoidArrayPtr& operator=(const cVoidArrayPtr& other);

    int Count() const { return mCount; }
    int Capacity() const { return mCapacity; }
    void** Items() const { return mItems; }
    void*& operator[](int i) { return mItems[i]; }
    void* operator[](int i) const { return mItems[i]; }

    // n copies of item at the end; n <= 0 does nothing.
    void Append(void* item, int n = 1);
    // n copies of item before position index.
    void Insert(int index, void* item, int n = 1);
    // Removes n items from index; when index + n reaches the count, everything from index on.
    void Remove(int index, int n = 1);
    // Index of the first item equal to p, or -1.
    int Position(const void* p) const;
    // Removes the first item equal to p; false when there is none.
    bool RemoveFirst(const void* p);

private:
    void Grow(int needed);

    int mCount;
    int mCapacity;
    void** mItems;
};

// Typed face of cVoidArrayPtr; the pointed objects stay owned by the caller.
template <class T>
class cArrayPtr : public cVoidArrayPtr {
public:
    T** Items() const { return reinterpret_cast<T**>(cVoidArrayPtr::Items()); }
    T*& operator[](int i) { return Items()[i]; }
    T* operator[](int i) const { return Items()[i]; }
    void Append(T* item, int n = 1) { cVoidArrayPtr::Append(item, n); }
    void Insert(int index, T* item, int n = 1) { cVoidArrayPtr::Insert(index, item, n); }
    int Position(const T* p) const { return cVoidArrayPtr::Position(p); }
    bool RemoveFirst(const T* p) { return cVoidArrayPtr::RemoveFirst(p); }
};

// Array of values. Every slot of the buffer is a live T; elements are placed by
// assignment, so T must be default-constructible and assignable.
template <class T>
class cArray {
public:
    cArray() : mCount(0), mCapacity(16), mItems(new T[16]) {}
    cArray(const cArray& other) : cArray() { *this = other; }
    ~cArray() { delete[] mItems; }

    cArray& operator=(const cArray& other)
    {
        if (this == &other)
            return *this;
        if (other.mCount == 0 || other.mCount > mCapacity) {
            delete[] mItems;
            mItems = nullptr;
            mCapacity = other.mCount;
            if (mCapacity > 0)
                mItems = new T[mCapacity];
        }
        mCount = other.mCount;
        for (int i = 0; i < mCount; ++i)
            mItems[i] = other.mItems[i];
        return *this;
    }

    int Count() const { return mCount; }
    int Capacity() const { return mCapacity; }
    T* Items() { return mItems; }
    const T* Items() const { return mItems; }
    T& operator[](int i) { return mItems[i]; }
    const T& operator[](int i) const { return mItems[i]; }

    void Append(const T& item, int n = 1)
    {
        if (n <= 0)
            return;
        if (mCount + n > mCapacity) {
            T copy(item); // item may be an element of this array
            Grow(mCount + n);
            Fill(mCount, copy, n);
        } else {
            Fill(mCount, item, n);
        }
        mCount += n;
    }

    void Insert(int index, const T& item, int n = 1)
    {
        if (n <= 0)
            return;
        T copy(item); // item may be an element that moves
        if (mCount + n > mCapacity) {
            int capacity = nArray::GrownCapacity(mCapacity, mCount + n);
            T* items = new T[capacity];
            for (int i = 0; i < index; ++i)
                items[i] = std::move(mItems[i]);
            for (int i = index; i < mCount; ++i)
                items[i + n] = std::move(mItems[i]);
            delete[] mItems;
            mItems = items;
            mCapacity = capacity;
        } else {
            for (int i = mCount - 1; i >= index; --i)
                mItems[i + n] = std::move(mItems[i]);
        }
        Fill(index, copy, n);
        mCount += n;
    }

    // Removes n elements from index (everything from index on when index + n reaches the count).
    void Remove(int index, int n = 1)
    {
        if (index + n < mCount) {
            for (int i = index + n; i < mCount; ++i)
                mItems[i - n] = std::move(mItems[i]);
            mCount -= n;
        } else {
            mCount = index;
        }
    }

private:
    void Grow(int needed)
    {
        int capacity = nArray::GrownCapacity(mCapacity, needed);
        T* items = new T[capacity];
        for (int i = 0; i < mCount; ++i)
            items[i] = std::move(mItems[i]);
        delete[] mItems;
        mItems = items;
        mCapacity = capacity;
    }
    void Fill(int at, const T& item, int n)
    {
        for (int i = 0; i < n; ++i)
            mItems[at + i] = item;
    }

    int mCount;
    int mCapacity;
    T* mItems;
};

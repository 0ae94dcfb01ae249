// Containers of the script interpreter: a doubly linked list (stack and
// queue), a growable array of named records and a chained hash table of named
// records. Every container owns its elements; node addresses stay valid while
// the node is in its list. Their memory counts in the interpreter's budget.
#pragma once

#include "plugins/quorvel/qrvstring.h"

#include <utility>
#include <vector>

template <class T> struct QRVNode {
    T value;
    QRVNode* previous = nullptr; // toward the head
    QRVNode* next = nullptr;     // toward the tail

    static void* operator new(std::size_t n) { return QRVCountedNew::Allocate(n); }
    static void operator delete(void* p, std::size_t n) noexcept { QRVCountedNew::Free(p, n); }
};

template <class T> class QRVList {
public:
    QRVList() = default;
    QRVList(QRVList const& other) { *this = other; }
    QRVList(QRVList&& other) noexcept : mHead(other.mHead), mTail(other.mTail), mCount(other.mCount)
    {
        other.mHead = other.mTail = nullptr;
        other.mCount = 0;
    }
    QRVList& operator=(QRVList const& other)
    {
        if (this != &other) {
            Clear();
            for (QRVNode<T>* n = other.mHead; n; n = n->next)
                Enqueue(n->value);
        }
        return *this;
    }
    ~QRVList() { Clear(); }

    // A copy of value becomes the head.
    QRVNode<T>* Push(T const& value)
    {
        auto* n = new QRVNode<T>{value};
        n->next = mHead;
        if (mHead)
            mHead->previous = n;
        else
            mTail = n;
        mHead = n;
        ++mCount;
        return n;
    }
    // A copy of value becomes the tail.
    QRVNode<T>* Enqueue(T const& value) { return Link(new QRVNode<T>{value}); }
    QRVNode<T>* Enqueue(T&& value) { return Link(new QRVNode<T>{std::move(value)}); }
    // Removes the head; false on an empty list.
    bool Pop()
    {
        if (!mHead)
            return false;
        QRVNode<T>* n = mHead;
        mHead = n->next;
        if (mHead)
            mHead->previous = nullptr;
        else
            mTail = nullptr;
        --mCount;
        delete n;
        return true;
    }
    bool Pop(T& value)
    {
        if (!mHead)
            return false;
        value = mHead->value;
        return Pop();
    }
    void Clear()
    {
        while (mHead) {
            QRVNode<T>* n = mHead;
            mHead = n->next;
            delete n;
        }
        mTail = nullptr;
        mCount = 0;
    }

    QRVNode<T>* Head() const { return mHead; }
    QRVNode<T>* Tail() const { return mTail; }
    int Count() const { return mCount; }
    bool Empty() const { return mHead == nullptr; }

private:
    QRVNode<T>* Link(QRVNode<T>* n)
    {
        n->previous = mTail;
        if (mTail)
            mTail->next = n;
        else
            mHead = n;
        mTail = n;
        ++mCount;
        return n;
    }

    QRVNode<T>* mHead = nullptr;
    QRVNode<T>* mTail = nullptr;
    int mCount = 0;
};

// Records whose first field is a QRVString called name.
template <class T> class QRVDynArray {
public:
    explicit QRVDynArray(int capacity = 16, int growth = 16)
        : mItems(std::size_t(capacity < 1 ? 1 : capacity)), mGrowth(growth < 1 ? 1 : growth)
    {
    }

    // The first record of that name, with its index; null when none.
    T* Lookup(char const* name, int* index = nullptr)
    {
        if (!name)
            return nullptr;
        for (int i = 0; i < mCount; ++i)
            if (mItems[std::size_t(i)].name == name) {
                if (index)
                    *index = i;
                return &mItems[std::size_t(i)];
            }
        return nullptr;
    }
    T* Lookup(QRVString const& name, int* index = nullptr) { return Lookup(name.c_str(), index); }

    // Appends a copy unless a record of that name exists: then that record is
    // returned (and nothing appended); null after appending.
    T* Append(T const& record, int* index = nullptr)
    {
        if (T* found = Lookup(record.name, index))
            return found;
        if (mCount == Capacity())
            mItems.resize(mItems.size() + std::size_t(mGrowth));
        mItems[std::size_t(mCount)] = record;
        if (index)
            *index = mCount;
        ++mCount;
        return nullptr;
    }

    int Count() const { return mCount; }
    int Capacity() const { return int(mItems.size()); }
    T& operator[](int i) { return mItems[std::size_t(i)]; }
    T const& operator[](int i) const { return mItems[std::size_t(i)]; }

private:
    std::vector<T, QRVAllocator<T>> mItems;
    int mGrowth;
    int mCount = 0;
};

// Records whose first field is a QRVString called name, chained by hcode.
template <class T> class QRVHashTable {
public:
    explicit QRVHashTable(int buckets = 433) : mBuckets(std::size_t(buckets < 1 ? 1 : buckets)) {}

    int Bucket(char const* name) const
    {
        int const n = int(mBuckets.size());
        int b = int(hcode(name) % n);
        return b < 0 ? b + n : b;
    }
    T* Lookup(char const* name)
    {
        if (!name)
            return nullptr;
        for (QRVNode<T>* n = mBuckets[std::size_t(Bucket(name))].Head(); n; n = n->next)
            if (n->value.name == name)
                return &n->value;
        return nullptr;
    }
    T* Lookup(QRVString const& name) { return Lookup(name.c_str()); }
    // The existing record of that name, unchanged; null after inserting a copy.
    T* Insert(T const& record)
    {
        if (T* found = Lookup(record.name))
            return found;
        mBuckets[std::size_t(Bucket(record.name.c_str()))].Push(record);
        return nullptr;
    }
    int Buckets() const { return int(mBuckets.size()); }

private:
    std::vector<QRVList<T>, QRVAllocator<QRVList<T>>> mBuckets;
};

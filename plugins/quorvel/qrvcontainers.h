// Containers of the script interpreter: a doubly linked list (stack and
// queue), a growable array of named records and a chained hash table of named
// records. Every container owns its elements; node addresses stay valid while
// the node is in its list. Their memory counts in the interpreter's budget.
#pragma once

#include "plugins/quorvel/qrvstring.h"

#include <cstdint>
#include <new>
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
    QRVNode<T>* Enqueue(T const& value) { return Append(new QRVNode<T>{value}); }
    QRVNode<T>* Enqueue(T&& value) { return Append(new QRVNode<T>{std::move(value)}); }
    // Removes the head; false on an empty list.
    bool Pop()
    {
        QRVNode<T>* n = Unlink();
        if (!n)
            return false;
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

    // Takes the head out of the list without freeing it; null on an empty list.
    QRVNode<T>* Unlink()
    {
        QRVNode<T>* n = mHead;
        if (!n)
            return nullptr;
        mHead = n->next;
        if (mHead)
            mHead->previous = nullptr;
        else
            mTail = nullptr;
        n->next = nullptr;
        --mCount;
        return n;
    }
    // A node taken out of a list becomes the tail.
    void Link(QRVNode<T>* node) { Append(node); }

    QRVNode<T>* Head() const { return mHead; }
    QRVNode<T>* Tail() const { return mTail; }
    int Count() const { return mCount; }
    bool Empty() const { return mHead == nullptr; }

private:
    QRVNode<T>* Append(QRVNode<T>* n)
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

// Records whose first field is a QRVString called name, chained by a hash of
// the name. The buckets double (plus one) whenever the records outnumber them
// twice, so that a lookup stays short however many records a script makes
// (an array of a million elements); the nodes are moved, never copied, so a
// record keeps its address.
template <class T> class QRVHashTable {
public:
    explicit QRVHashTable(int buckets = 433) : mBuckets(std::size_t(buckets < 1 ? 1 : buckets)) {}

    int Bucket(char const* name) const { return int(Hash(name) % mBuckets.size()); }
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
        if (mCount / 2 >= mBuckets.size())
            Grow();
        mBuckets[std::size_t(Bucket(record.name.c_str()))].Push(record);
        ++mCount;
        return nullptr;
    }
    int Buckets() const { return int(mBuckets.size()); }
    std::size_t Count() const { return mCount; }
    // The most records of one bucket: what a lookup may compare at the worst.
    int Longest() const
    {
        int most = 0;
        for (QRVList<T> const& bucket : mBuckets)
            most = bucket.Count() > most ? bucket.Count() : most;
        return most;
    }

private:
    // FNV-1a over the name's bytes: names that differ in their last digits
    // (the elements of an array) spread over every bucket.
    static std::uint64_t Hash(char const* name)
    {
        std::uint64_t h = 14695981039346656037ull;
        for (; *name; ++name) {
            h ^= static_cast<unsigned char>(*name);
            h *= 1099511628211ull;
        }
        return h;
    }
    // Relinks every node into twice the buckets (plus one). When the larger
    // array cannot be had the table stays as it is, only slower.
    void Grow()
    {
        std::vector<QRVList<T>, QRVAllocator<QRVList<T>>> larger;
        try {
            larger.resize(mBuckets.size() * 2 + 1);
        } catch (std::bad_alloc const&) {
            return;
        }
        for (QRVList<T>& bucket : mBuckets)
            while (QRVNode<T>* n = bucket.Unlink())
                larger[std::size_t(Hash(n->value.name.c_str()) % larger.size())].Link(n);
        mBuckets.swap(larger);
    }

    std::vector<QRVList<T>, QRVAllocator<QRVList<T>>> mBuckets;
    std::size_t mCount = 0;
};

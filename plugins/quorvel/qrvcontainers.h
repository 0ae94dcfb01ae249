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

// FNV-1a over a name's bytes: names that differ in their last digits (the
// elements of an array) spread over every bucket.
inline std::uint64_t QRVNameHash(char const* name)
{
    std::uint64_t h = 14695981039346656037ull;
    for (; *name; ++name) {
        h ^= static_cast<unsigned char>(*name);
        h *= 1099511628211ull;
    }
    return h;
}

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

// Records whose first field is a QRVString called name. Past a few records
// the names are found through an index, so that appending n records with
// their names kept unique costs about n (a function of many locals, a script
// of many includes); names are not changed through operator[].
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
        int const found = Find(name);
        if (found < 0)
            return nullptr;
        if (index)
            *index = found;
        return &mItems[std::size_t(found)];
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
        Index(mCount - 1);
        return nullptr;
    }

    int Count() const { return mCount; }
    int Capacity() const { return int(mItems.size()); }
    T& operator[](int i) { return mItems[std::size_t(i)]; }
    T const& operator[](int i) const { return mItems[std::size_t(i)]; }

private:
    // Up to this many records a lookup compares them all.
    static constexpr int kScanned = 32;

    // The slot of the index where a name's search starts.
    std::size_t Slot(char const* name) const { return std::size_t(QRVNameHash(name)) & (mIndex.size() - 1); }
    int Find(char const* name) const
    {
        if (mIndex.empty()) {
            for (int i = 0; i < mCount; ++i)
                if (mItems[std::size_t(i)].name == name)
                    return i;
            return -1;
        }
        for (std::size_t s = Slot(name);; s = (s + 1) & (mIndex.size() - 1)) {
            int const i = mIndex[s];
            if (i < 0 || mItems[std::size_t(i)].name == name)
                return i;
        }
    }
    // Enters record i, made anew at four times the records when it would be
    // more than half full.
    void Index(int i)
    {
        if (mCount <= kScanned)
            return;
        if (std::size_t(mCount) * 2 > mIndex.size()) {
            std::size_t size = 1;
            while (size < std::size_t(mCount) * 4)
                size *= 2;
            mIndex.assign(size, -1);
            for (int k = 0; k < mCount; ++k)
                Enter(k);
            return;
        }
        Enter(i);
    }
    void Enter(int i)
    {
        std::size_t s = Slot(mItems[std::size_t(i)].name.c_str());
        while (mIndex[s] >= 0)
            s = (s + 1) & (mIndex.size() - 1);
        mIndex[s] = i;
    }

    std::vector<T, QRVAllocator<T>> mItems;
    std::vector<int, QRVAllocator<int>> mIndex; // record numbers by name, -1 for none; empty up to kScanned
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
    static std::uint64_t Hash(char const* name) { return QRVNameHash(name); }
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

// cArrayTree<T>: a sparse table of owned T* indexed by a 32-bit integer: four levels
// of 256-slot pages on the index's bytes, most significant first. Pages are made
// only on Set; a missing page reads as null. The destructor deletes every stored
// object and every page. Setting an occupied slot overwrites it without deleting.
#pragma once

#include <cstdint>

template <class T>
class cArrayTree {
public:
    cArrayTree() : mRoot(nullptr) {}
    cArrayTree(const cArrayTree&) = delete;
    cArrayTree& operator=(const cArrayTree&) = delete;
    ~cArrayTree()
    {
        Free(mRoot, 0);
        mRoot = nullptr;
    }

    void Set(int index, T* value)
    {
        uint32_t key = static_cast<uint32_t>(index);
        void*** slot = &mRoot;
        for (int level = 0; level < 3; ++level) {
            if (!*slot)
                *slot = NewPage();
            slot = reinterpret_cast<void***>(&(*slot)[Byte(key, level)]);
        }
        if (!*slot)
            *slot = NewPage();
        (*slot)[key & 0xFF] = value;
    }

    T* Get(int index) const
    {
        uint32_t key = static_cast<uint32_t>(index);
        void** page = mRoot;
        for (int level = 0; level < 3 && page; ++level)
            page = static_cast<void**>(page[Byte(key, level)]);
        return page ? static_cast<T*>(page[key & 0xFF]) : nullptr;
    }

    // First-level page, for tests: null while nothing was ever set.
    void* const* Root() const { return mRoot; }

private:
    static unsigned Byte(uint32_t key, int level) { return (key >> (24 - 8 * level)) & 0xFF; }
    static void** NewPage() { return new void*[256](); }
    static void Free(void** page, int level)
    {
        if (!page)
            return;
        for (int i = 0; i < 256; ++i) {
            if (!page[i])
                continue;
            if (level == 3)
                delete static_cast<T*>(page[i]);
            else
                Free(static_cast<void**>(page[i]), level + 1);
        }
        delete[] page;
    }

    void** mRoot;
};

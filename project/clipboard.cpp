/*
 * Holds one typed item in a file-wide pointer together with the function that releases it; putting
 * a new item releases the old one first.
 */
#include "project/clipboard.h"

#include <new>

namespace {

struct ClipItem {
    int mType;
    void (*mFree)(void*);
    void* mData;
};

ClipItem* currentcb = nullptr;

} // namespace

void ACBFree()
{
    ClipItem* item = currentcb;
    // Emptied before the release function runs, so a call back into the clipboard finds nothing
    // and can't release the item twice.
    currentcb = nullptr;
    if (!item)
        return;
    if (item->mFree)
        item->mFree(item->mData);
    delete item;
}

int ACBPutData(int type, void (*free)(void*), void* data)
{
    ACBFree();
    ClipItem* item = new (std::nothrow) ClipItem{type, free, data};
    if (!item) {
        if (free)
            free(data);
        return 0;
    }
    currentcb = item;
    return 1;
}

int ACBGetType()
{
    return currentcb ? currentcb->mType : 0;
}

void* ACBGetData()
{
    return currentcb ? currentcb->mData : nullptr;
}

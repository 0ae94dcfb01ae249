/*
 * Links and unlinks records through the entry embedded in them, so inserting and removing allocate
 * nothing. The outer links of the chain are null, and an empty list has both header pointers null,
 * which is how the functions tell an end from a middle. Sorting empties the list into an array of
 * pointers, sorts that and appends the entries again, handing its comparator to qsort's callback
 * through the global SortCMP.
 */
#include "core/vllist.h"

#include <cstdlib>
#include <new>

// The comparator of the sort in progress.
int (*SortCMP)(const VLListEntry*, const VLListEntry*) = nullptr;

namespace {

int listcmp(const void* a, const void* b)
{
    // qsort passes addresses of array elements, and the elements are themselves entry pointers,
    // hence the double indirection.
    return SortCMP(*static_cast<VLListEntry* const*>(a), *static_cast<VLListEntry* const*>(b));
}

} // namespace

VLListHeader* VLListAllocHeader()
{
    return new VLListHeader{nullptr, nullptr};
}

void VLListFreeHeader(VLListHeader* list)
{
    delete list;
}

void VLListInsertDebut(VLListHeader* list, VLListEntry* entry)
{
    entry->mPrevious = nullptr;
    entry->mNext = list->mFirst;
    if (list->mFirst)
        list->mFirst->mPrevious = entry;
    else
        list->mLast = entry;
    list->mFirst = entry;
}

void VLListInsertFin(VLListHeader* list, VLListEntry* entry)
{
    entry->mNext = nullptr;
    entry->mPrevious = list->mLast;
    if (list->mLast)
        list->mLast->mNext = entry;
    else
        list->mFirst = entry;
    list->mLast = entry;
}

void VLListInsertEntry(VLListHeader* list, VLListEntry* after, VLListEntry* entry)
{
    if (!after) {
        VLListInsertDebut(list, entry);
    } else if (!after->mNext) {
        VLListInsertFin(list, entry);
    } else {
        // The entry takes its links from after before after->mNext is overwritten; otherwise the
        // rest of the chain would be lost.
        entry->mPrevious = after;
        entry->mNext = after->mNext;
        after->mNext->mPrevious = entry;
        after->mNext = entry;
    }
}

VLListEntry* VLListRemoveEntry(VLListHeader* list, VLListEntry* entry)
{
    // A missing neighbour means the entry was at that end, so the header moves instead. Removing
    // the sole entry leaves both header pointers null.
    if (entry->mPrevious)
        entry->mPrevious->mNext = entry->mNext;
    else
        list->mFirst = entry->mNext;
    if (entry->mNext)
        entry->mNext->mPrevious = entry->mPrevious;
    else
        list->mLast = entry->mPrevious;
    return entry;
}

int VLListCompteEntry(VLListHeader* list)
{
    int n = 0;
    for (VLListEntry* e = list->mFirst; e; e = e->mNext)
        ++n;
    return n;
}

VLListEntry* VLListFindEntry(VLListHeader* list, VLListEntry* entry)
{
    for (VLListEntry* e = list->mFirst; e; e = e->mNext)
        if (e == entry)
            return e;
    return nullptr;
}

int VLListSort(VLListHeader* list, int (*compare)(const VLListEntry*, const VLListEntry*))
{
    int n = VLListCompteEntry(list);
    if (n < 2)
        return 1;
    VLListEntry** entries = static_cast<VLListEntry**>(std::malloc(sizeof(VLListEntry*) * size_t(n)));
    if (!entries)
        return 0;
    // Unlinking starts only once the array exists, so a failed allocation leaves the list intact.
    // Removing the head n times empties it for the appends below.
    for (int i = 0; i < n; ++i)
        entries[i] = VLListRemoveEntry(list, list->mFirst);
    SortCMP = compare;
    std::qsort(entries, size_t(n), sizeof(VLListEntry*), listcmp);
    for (int i = 0; i < n; ++i)
        VLListInsertFin(list, entries[i]);
    std::free(entries);
    return 1;
}

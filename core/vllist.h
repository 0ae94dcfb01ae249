// Intrusive doubly linked lists. A listed record embeds one VLListEntry per list
// (as a rule as its first member, so an entry pointer is the record pointer). The
// list owns nothing; VLListFreeHeader frees only the header.
#pragma once

struct VLListEntry {
    VLListEntry* mPrevious;
    VLListEntry* mNext;
};

struct VLListHeader {
    VLListEntry* mFirst;
    VLListEntry* mLast;
};

VLListHeader* VLListAllocHeader();
void VLListFreeHeader(VLListHeader* list);
void VLListInsertDebut(VLListHeader* list, VLListEntry* entry);
void VLListInsertFin(VLListHeader* list, VLListEntry* entry);
// Inserts entry after `after` (at the head when after is null).
void VLListInsertEntry(VLListHeader* list, VLListEntry* after, VLListEntry* entry);
// Unlinks entry (its own links are left as they were) and returns it.
VLListEntry* VLListRemoveEntry(VLListHeader* list, VLListEntry* entry);
int VLListCompteEntry(VLListHeader* list);
// entry when it is on the list, else null.
VLListEntry* VLListFindEntry(VLListHeader* list, VLListEntry* entry);
// Sorts with qsort (not stable): 1 on success, 0 when the work array cannot be
// allocated (the list is then unchanged). Sorts must not run at the same time or nest.
int VLListSort(VLListHeader* list, int (*compare)(const VLListEntry*, const VLListEntry*));

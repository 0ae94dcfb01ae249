/*
 * Keeps edits as records, each made of data and callbacks, and moves them between a project's undo
 * and redo lists. A record in one of those lists also hangs in a global list, in the order of
 * recording, which the shared budget trims from the old end. While a group is open, new records go
 * into it instead, without owner or global link, and the outermost close wraps the group in one
 * record whose callbacks walk its members.
 */
#include "project/undolist.h"

#include "core/localstring.h"
#include "core/printf.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/puredraw.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

int MaxUndoSize = 33554432;

namespace {

VLListHeader sgGlobalUndoList = {nullptr, nullptr};
VLListHeader* CurrentStack = nullptr;
int LockStack = 0;

// The cast holds only while mEntry is the first member of UndoData.
UndoData* Record(VLListEntry* entry)
{
    return reinterpret_cast<UndoData*>(entry);
}

UndoData* FromGlobal(VLListEntry* entry)
{
    return reinterpret_cast<UndoData*>(reinterpret_cast<char*>(entry) -
                                       offsetof(UndoData, mGlobal));
}

// The size callback runs once and its answer is kept, so data that changes size later needs
// mCachedSize set back to -1. A record without the callback counts as 0.
int RecordSize(UndoData* r)
{
    if (r->mCachedSize == -1)
        r->mCachedSize = r->mSize ? r->mSize(r->mData) : 0;
    return r->mCachedSize;
}

// Frees the record's data, name and the record; its links are no longer used.
void DestroyRecord(UndoData* r)
{
    if (r->mFree)
        r->mFree(r->mData);
    std::free(r->mName);
    delete r;
}

// Frees the oldest records until the newest ones fit the budget: the record at
// which the sum from the newest reaches the budget stays, everything older goes.
void TrimToBudget()
{
    // With a budget of 100 and sizes 60, 50 and 30 from the newest, the sum reaches 110 at the
    // second record: it stays and the third is freed. Redo records and other projects' records
    // count too. The sum is wider than int so that adding many sizes can't overflow.
    long long sum = 0;
    for (VLListEntry* e = sgGlobalUndoList.mLast; e; e = e->mPrevious) {
        sum += RecordSize(FromGlobal(e));
        if (sum >= MaxUndoSize) {
            while (sgGlobalUndoList.mFirst != e)
                FreeUndoData(FromGlobal(sgGlobalUndoList.mFirst));
            return;
        }
    }
}

// The owner must name the list that holds mEntry, since FreeUndoData unlinks the record from
// there.
void AppendToList(UndoData* r, VLListHeader* list)
{
    r->mOwner = list;
    VLListInsertFin(list, &r->mEntry);
}

// Lowers the group depth by one; at depth 0 the group ends as a compound record
// named name (nothing when it is empty).
void CloseLevel(char const* name)
{
    // Runs at every level and while the group is still open, so anything it records through
    // ULAddUndo joins the group.
    MultiUndo_DoUndoAndCompressImage(cMultiProject::Current());
    if (--LockStack > 0)
        return;
    VLListHeader* group = CurrentStack;
    // Must be cleared before ULAddUndo, which would otherwise link the compound record into the
    // very group it holds.
    CurrentStack = nullptr;
    LockStack = 0;
    if (group->mFirst)
        ULAddUndo(name, group, UndoStackList, RedoStackList, SizeStackList, FreeStackList);
    else
        VLListFreeHeader(group);
}

} // namespace

void* ULAddUndo(char const* name, void* data, tUndoFunction undo, tUndoFunction redo,
                tUndoSizeFunction size, tUndoFreeFunction free)
{
    cMultiProject* project = cMultiProject::Current();
    // A new edit ends the redo history, also when the edit goes into a group. Trimming follows,
    // before the new record is linked, so the new record's own size counts only from the next call
    // on.
    if (project)
        ULPreAddUndo();
    TrimToBudget();

    // The parentheses zero the record, so mOwner is null until AppendToList sets it. A group can
    // take records without a project.
    UndoData* r = (project || CurrentStack) ? new (std::nothrow) UndoData() : nullptr;
    char* copy = nullptr;
    if (r && name) {
        copy = strdup(name);
        if (!copy) {
            delete r;
            r = nullptr;
        }
    }
    if (!r) {
        // Ownership came with the call: nothing keeps the data now.
        if (free)
            free(data);
        return nullptr;
    }
    r->mName = copy;
    r->mData = data;
    r->mUndo = undo;
    r->mRedo = redo;
    r->mSize = size;
    r->mFree = free;
    r->mCachedSize = -1;
    r->mSelf = r;

    // Grouped records stay out of the global list, so the budget can't free part of a group; their
    // sizes count through the compound record.
    if (CurrentStack) {
        VLListInsertFin(CurrentStack, &r->mEntry);
        return data;
    }
    // The project can't be null here: without a group, a record was only allocated when there was
    // one.
    AppendToList(r, project->mUndoList);
    VLListInsertFin(&sgGlobalUndoList, &r->mGlobal);
    ++project->mChangeCount;
    project->ProxyTouch();
    return data;
}

int ULOpenStack()
{
    if (CurrentStack) {
        ++LockStack;
        return 1;
    }
    CurrentStack = new (std::nothrow) VLListHeader{nullptr, nullptr};
    if (!CurrentStack)
        return 0;
    LockStack = 1;
    return 1;
}

int ULCloseStack(char const* name)
{
    if (!CurrentStack)
        return 0;
    CloseLevel(name);
    return 1;
}

// Only the outermost call decides the group's fate. Cancelling an inner level just lowers the
// depth, and its records stay for the outer close to keep.
void ULCancelStack()
{
    if (!CurrentStack)
        return;
    MultiUndo_DoUndoAndCompressImage(cMultiProject::Current());
    if (--LockStack > 0)
        return;
    VLListHeader* group = CurrentStack;
    CurrentStack = nullptr;
    LockStack = 0;
    FreeStackList(group);
}

int ULUndo()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mUndoList->mLast) {
        HWarn(GetLocalString(21000));
        return 0;
    }
    // Only the link in the undo list moves. The global link stays, so an undone record keeps its
    // age for the budget.
    UndoData* r = Record(VLListRemoveEntry(project->mUndoList, project->mUndoList->mLast));
    if (r->mUndo)
        r->mUndo(r->mData);
    AppendToList(r, project->mRedoList);
    ++project->mChangeCount;
    project->ProxyTouch();
    return 1;
}

int ULRedo()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mRedoList->mLast) {
        HWarn(GetLocalString(21001));
        return 0;
    }
    UndoData* r = Record(VLListRemoveEntry(project->mRedoList, project->mRedoList->mLast));
    if (r->mRedo)
        r->mRedo(r->mData);
    AppendToList(r, project->mUndoList);
    --project->mChangeCount;
    project->ProxyTouch();
    return 1;
}

bool IsUndoPresent()
{
    cMultiProject* project = cMultiProject::Current();
    return project && project->mUndoList->mFirst;
}

bool IsRedoPresent()
{
    cMultiProject* project = cMultiProject::Current();
    return project && project->mRedoList->mFirst;
}

int ULReset()
{
    // Each pass lowers the depth by one, so the loop ends after as many passes as there are open
    // levels. A group recorded by the last pass is freed below with the undo list.
    while (CurrentStack)
        CloseLevel("");
    if (cMultiProject* project = cMultiProject::Current()) {
        ULFreeList(project->mUndoList);
        ULFreeList(project->mRedoList);
        VLListFreeHeader(project->mUndoList);
        VLListFreeHeader(project->mRedoList);
        project->mUndoList = VLListAllocHeader();
        project->mRedoList = VLListAllocHeader();
    }
    return MultiUndo_Restart();
}

void ULPreAddUndo()
{
    if (cMultiProject* project = cMultiProject::Current())
        ULFreeList(project->mRedoList);
}

// Every record must have this list as its owner, because the loop advances only when FreeUndoData
// unlinks the head. Group members have no owner; FreeStackList is for them.
void ULFreeList(VLListHeader* list)
{
    if (!list)
        return;
    while (list->mFirst)
        FreeUndoData(Record(list->mFirst));
}

void FreeUndoData(UndoData* r)
{
    if (!r)
        return;
    // A record with an owner list sits in it and in the global list; one without
    // (inside a group) is in neither.
    if (r->mOwner) {
        VLListRemoveEntry(&sgGlobalUndoList, &r->mGlobal);
        VLListRemoveEntry(r->mOwner, &r->mEntry);
        r->mOwner = nullptr;
    }
    DestroyRecord(r);
}

void ULShutDown()
{
    while (sgGlobalUndoList.mFirst)
        FreeUndoData(FromGlobal(sgGlobalUndoList.mFirst));
}

namespace {

// The record an undo would reach first.
UndoData* LastRecord()
{
    // An open group that is still empty falls through to the project's undo list.
    if (CurrentStack && CurrentStack->mLast)
        return Record(CurrentStack->mLast);
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mUndoList->mLast)
        return nullptr;
    UndoData* r = Record(project->mUndoList->mLast);
    // A compound record is recognised by its undo callback, and its newest member is answered in
    // its place.
    if (r->mUndo == UndoStackList) {
        auto* group = static_cast<VLListHeader*>(r->mData);
        return group->mLast ? Record(group->mLast) : nullptr;
    }
    return r;
}

} // namespace

tUndoFunction ULGetLastUndoFunction()
{
    UndoData* r = LastRecord();
    return r ? r->mUndo : nullptr;
}

void* ULGetLastUndoData()
{
    UndoData* r = LastRecord();
    return r ? r->mData : nullptr;
}

void ULFreeLastUndo()
{
    if (CurrentStack && CurrentStack->mLast) {
        DestroyRecord(Record(VLListRemoveEntry(CurrentStack, CurrentStack->mLast)));
        return;
    }
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mUndoList->mLast)
        return;
    UndoData* r = Record(project->mUndoList->mLast);
    if (r->mUndo == UndoStackList) {
        auto* group = static_cast<VLListHeader*>(r->mData);
        if (group->mLast)
            DestroyRecord(Record(VLListRemoveEntry(group, group->mLast)));
        // The compound's cached size still includes the freed member, so it is summed again when
        // next asked.
        r->mCachedSize = -1;
        if (group->mFirst)
            return;
    }
    FreeUndoData(r);
}

int UndoStackList(void* data)
{
    auto* group = static_cast<VLListHeader*>(data);
    // Newest first, so each member finds the state it left behind; RedoStackList goes oldest first
    // for the same reason. The display is refreshed once, after the last member.
    for (VLListEntry* e = group->mLast; e; e = e->mPrevious) {
        UndoData* r = Record(e);
        if (r->mUndo)
            r->mUndo(r->mData);
    }
    PURedrawInterface(false);
    PUGenerateDisplay(1);
    return 1;
}

int RedoStackList(void* data)
{
    auto* group = static_cast<VLListHeader*>(data);
    for (VLListEntry* e = group->mFirst; e; e = e->mNext) {
        UndoData* r = Record(e);
        if (r->mRedo)
            r->mRedo(r->mData);
    }
    PURedrawInterface(false);
    PUGenerateDisplay(1);
    return 1;
}

// Members of 100 and 50 give 8 + 100 + 50 = 158. The sum is capped at INT_MAX instead of wrapping
// to a negative size.
int SizeStackList(void* data)
{
    auto* group = static_cast<VLListHeader*>(data);
    long long size = 8;
    for (VLListEntry* e = group->mFirst; e; e = e->mNext)
        size += RecordSize(Record(e));
    return size > INT_MAX ? INT_MAX : int(size);
}

// Frees the header as well, so the group pointer is dead afterwards.
void FreeStackList(void* data)
{
    auto* group = static_cast<VLListHeader*>(data);
    while (group->mFirst)
        DestroyRecord(Record(VLListRemoveEntry(group, group->mFirst)));
    VLListFreeHeader(group);
}

int ULInit()
{
    return 1;
}

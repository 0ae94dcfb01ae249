// The history of edits of every open project: each project's undo list (newest at
// the tail) and redo list (most recently undone at the tail), groups of records
// that become one compound record, and one memory budget shared by all projects
// that frees the oldest records first. Interface thread only.
#pragma once

#include "core/vllist.h"

using tUndoFunction = int (*)(void*);
using tUndoSizeFunction = int (*)(void*);
using tUndoFreeFunction = void (*)(void*);

struct UndoData {
    VLListEntry mEntry;     // links in the owner list or group
    VLListHeader* mOwner;   // undo or redo list of its project; null inside a group
    VLListEntry mGlobal;    // links in the global list
    UndoData* mSelf;        // the record the global entry belongs to
    char* mName;            // private copy, or null
    void* mData;            // owned; released through mFree
    tUndoFunction mUndo;
    tUndoFunction mRedo;
    tUndoSizeFunction mSize;
    tUndoFreeFunction mFree;
    int mCachedSize;        // -1 until asked once
};

// The budget in bytes of all histories together (32 MiB until the preferences are read).
extern int MaxUndoSize;

// Records an edit of the current project (or of the open group). Answers data, or
// null when nothing was recorded; the data is then released through free.
void* ULAddUndo(char const* name, void* data, tUndoFunction undo, tUndoFunction redo,
                tUndoSizeFunction size, tUndoFreeFunction free);
// Opens a group or nests one level deeper; 0 when no group could be opened.
int ULOpenStack();
// Closes one level; the outermost close turns the group into one record named name
// (an empty group leaves none). 0 when no group is open.
int ULCloseStack(char const* name);
// Leaves one level; the outermost discards the group without undoing anything.
void ULCancelStack();
// Undo the newest record / redo the most recently undone one; 0 after a warning
// when there is none.
int ULUndo();
int ULRedo();
bool IsUndoPresent();
bool IsRedoPresent();
// Closes every open group and frees the current project's whole history, then
// restarts the paint undo.
int ULReset();
// Frees the current project's redo list.
void ULPreAddUndo();
// Frees every record of a list, head first (the header stays).
void ULFreeList(VLListHeader* list);
// Unlinks a record from both its lists and frees it with its data. Null does nothing.
void FreeUndoData(UndoData* record);
// Frees every recorded history (exit).
void ULShutDown();
// The undo callback / data that an undo would reach first (inside a group where
// that is the newest record); null when there is none.
tUndoFunction ULGetLastUndoFunction();
void* ULGetLastUndoData();
// Frees the record that an undo would reach first; a compound record left
// empty by it goes too.
void ULFreeLastUndo();

// Callbacks of a compound record; their data is the group list.
int UndoStackList(void* group);
int RedoStackList(void* group);
int SizeStackList(void* group);
void FreeStackList(void* group);

int ULInit();

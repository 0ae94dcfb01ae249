#include "project/intern/undoobject.h"

#include "project/undolist.h"

cUndo::cUndo()
{
    mRecorded = ULAddUndo("", this, UndoCB, RedoCB, SizeCB, FreeCB) != nullptr;
    mRegistering = false;
}

int cUndo::UndoCB(void* data)
{
    return data ? static_cast<cUndo*>(data)->Undo() : 0;
}

int cUndo::RedoCB(void* data)
{
    return data ? static_cast<cUndo*>(data)->Redo() : 0;
}

int cUndo::SizeCB(void* data)
{
    return data ? static_cast<cUndo*>(data)->Size() : 0;
}

void cUndo::FreeCB(void* data)
{
    cUndo* record = static_cast<cUndo*>(data);
    // A record refused while the object is still being built is left to its maker:
    // deleting a half-built object is not possible.
    if (!record || record->mRegistering)
        return;
    delete record;
}

void UndoAdd(cUndo* record)
{
    if (record && !record->Recorded())
        delete record;
}

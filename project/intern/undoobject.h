// An undo record in object form: a subclass gives Undo, Redo and Size, and the
// object is recorded in the undo list as soon as it is made. The list owns it from
// then on and deletes it when the record is freed.
#pragma once

class cUndo {
public:
    cUndo();
    virtual ~cUndo() = default;
    cUndo(cUndo const&) = delete;
    cUndo& operator=(cUndo const&) = delete;

    virtual int Size() = 0;
    virtual int Undo() = 0;
    virtual int Redo() = 0;

    // False when the undo list took no record (no project, no memory): the maker
    // then still owns the object and deletes it.
    bool Recorded() const { return mRecorded; }

    static int UndoCB(void* data);
    static int RedoCB(void* data);
    static int SizeCB(void* data);
    static void FreeCB(void* data);

private:
    bool mRegistering = true;
    bool mRecorded = false;
};

// Records a new object; deletes it when the undo list took no record. Usage:
// UndoAdd(new cSomething(...)).
void UndoAdd(cUndo* record);

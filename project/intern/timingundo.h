// Undo records of layer timing, project-wide frame changes and marks.
#pragma once

#include "core/array.h"
#include "project/intern/undoobject.h"

class cLayer;
class cMultiProject;
class cPackAnim;

// "Slide Layer": the layer started at start before it slid.
void MakeUndoSlideLayer(cLayer* layer, int start);
// "Stretch Layer": range start..stop and current frame before the stretch, and the
// layer's former sequence (owned by the record; null for a still layer).
void MakeUndoStretchLayer(cLayer* layer, int start, int stop, int frame, cPackAnim* before);
// Frames inserted or duplicated at frame in the layers at the listed positions
// (indexes from the top).
void MakeUndoAddImagesProject(int frame, int count, cArray<int> const& layers);
void MakeUndoDuplicateImagesProject(int frame, int count, cArray<int> const& layers);
// The marks at or after from moved by shift.
void MakeUndoMoveMarks(int from, int shift);
// Moves the marks of the current project and records it; marks that the move
// removes come back on undo.
void PUMoveMarks(int from, int shift);

// Data blocks of the two project-wide frame records.
struct cMUDAddImagesProject {
    int mFrame;
    int mCount;
    cArray<int> mLayers;

    static int Undo(void* data);
    static int Redo(void* data);
    static int Size(void* data);
    static void Free(void* data);
};

struct cMUDDupImagesProject {
    int mFrame;
    int mCount;
    cArray<int> mLayers;

    static int Undo(void* data);
    static int Redo(void* data);
    static int Size(void* data);
    static void Free(void* data);
};

// Marks moved from a frame by a shift. The marks the move removed are kept with
// their places in the list, so that undo gives them back.
class cMUDMoveMarks : public cUndo {
public:
    cMUDMoveMarks(int from, int shift);
    cMUDMoveMarks(int from, int shift, cArray<int> const& lostIndex, cArray<int> const& lostFrame);
    int Size() override;
    int Undo() override;
    int Redo() override;

private:
    int mFrom;
    int mShift;
    cArray<int> mLostIndex;
    cArray<int> mLostFrame;
};

// Undo records of layer edits.
#include "project/editundo.h"

#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "project/undolist.h"

#include <climits>
#include <cstdint>
#include <new>

namespace {

cMultiProject* Current()
{
    return cMultiProject::Current();
}

// Passes the change on to the current project's proxy, and does nothing when no project is
// current.
void Touch()
{
    if (cMultiProject* project = Current())
        project->ProxyTouch();
}

// Sizes are added up in 64 bits and reported as int, so a total such as 3,000,000,000 bytes
// becomes INT_MAX instead of wrapping negative. Only the upper end is clamped.
int ClampSize(std::int64_t bytes)
{
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

// New and deleted layers: the layer and the one above it; owned while out of
// the project.
struct LayerPlace {
    cLayer* above;
    cLayer* layer;
    // 1 while the record must free the layer, 0 while the project holds it. TakeOut and PutBack
    // switch it with each move.
    int owned;
};

int LayerPlaceSize(void* d)
{
    auto* r = static_cast<LayerPlace*>(d);
    // A layer that is back in the project costs the undo list only the 12 bytes of the record. Its
    // own size counts while the record owns it.
    return ClampSize(12 + (r->owned ? PUSizeOfLayer(r->layer) : 0));
}

void LayerPlaceFree(void* d)
{
    auto* r = static_cast<LayerPlace*>(d);
    // With owned at 0 the project still uses this layer, so freeing it here would leave the
    // project with a dangling pointer.
    if (r->owned)
        PUFreeLayer(r->layer);
    delete r;
}

// Shared by undo of a new layer and redo of a deletion: the layer leaves the project and the
// record becomes its owner.
void TakeOut(LayerPlace* r)
{
    PURemoveLayer(Current(), r->layer);
    r->owned = 1;
    Touch();
}

// The reverse of TakeOut, which relies on `above` being in the project again at this point in the
// undo order.
void PutBack(LayerPlace* r)
{
    PUInsertLayer(Current(), r->above, r->layer);
    r->owned = 0;
    Touch();
}

int UndoNewLayer(void* d)
{
    TakeOut(static_cast<LayerPlace*>(d));
    return 1;
}

int RedoNewLayer(void* d)
{
    PutBack(static_cast<LayerPlace*>(d));
    return 1;
}

int UndoDeleteLayer(void* d)
{
    ASelectNew(0);
    PutBack(static_cast<LayerPlace*>(d));
    return 1;
}

int RedoDeleteLayer(void* d)
{
    ASelectNew(0);
    TakeOut(static_cast<LayerPlace*>(d));
    return 1;
}

// Current layer changes.
struct CurrentChange {
    cLayer* from;
    cLayer* to;
    int fromFrame;
    int toFrame;
};

int MUCLRedo(void* d)
{
    auto* r = static_cast<CurrentChange*>(d);
    ASelectNew(0);
    pu_ChangeCurrentLayer(r->to, r->toFrame);
    return 1;
}

int MUCLSize(void*)
{
    return 16;
}

void MUCLFree(void* d)
{
    // Neither layer belongs to this record, so only the record goes.
    delete static_cast<CurrentChange*>(d);
}

// Settings changes: the layer and a copy of its other state.
struct SettingsChange {
    cLayer* layer;
    // Owned by the record. It holds the settings not in force now: the old ones after the edit or
    // a redo, the new ones after an undo.
    cLayer* before;
};

// Exchanges the live settings with the stored copy, so the same function serves as undo and redo.
int SwapSettings(void* d)
{
    auto* r = static_cast<SettingsChange*>(d);
    Touch();
    PUPreLayerChange();
    // The live state is copied before it is overwritten. If that allocation fails, the layer and
    // the stored copy both stay as they are, and the step still returns 1.
    cLayer* now = new (std::nothrow) cLayer(*r->layer);
    if (now) {
        *r->layer = *r->before;
        delete r->before;
        r->before = now;
    }
    PUPostLayerChange(0);
    Touch();
    return 1;
}

int SettingsSize(void* d)
{
    auto* r = static_cast<SettingsChange*>(d);
    return ClampSize(8 + (r->before ? r->before->SizeOf() : 0));
}

void SettingsFree(void* d)
{
    auto* r = static_cast<SettingsChange*>(d);
    delete r->before;
    delete r;
}

// A layer moved in the list: the layer and the one it was under.
struct LayerMove {
    cLayer* layer;
    cLayer* above;
    int redraw;
};

// Undo and redo in one: each run puts the layer back under the stored neighbour and stores the one
// it just left. If a layer moved from under A to under C, undo puts it under A and keeps C, and
// redo does the opposite.
int SwapPosition(void* d)
{
    auto* r = static_cast<LayerMove*>(d);
    ASelectNew(0);
    cMultiProject* project = Current();
    // Must be read before the removal, while the layer still has a neighbour in the list.
    cLayer* above = PUGetPrevLayer(project, r->layer);
    PURemoveLayer(project, r->layer);
    PUInsertLayer(project, r->above, r->layer);
    r->above = above;
    if (r->redraw) {
        PURedrawInterface(false);
        PUGenerateDisplay(1);
    }
    Touch();
    return 1;
}

int PositionSize(void*)
{
    return 12;
}

void PositionFree(void* d)
{
    delete static_cast<LayerMove*>(d);
}

// The current layer moved by PUMoveCurrentLayer.
struct CurrentMove {
    int undoShift;
    int redoShift;
    int undoGap;
    int redoGap;
    int redraw;
};

// Takes the gap before the shift, as PUMoveCurrentLayer does, although the record and
// MakeUndoMoveLayer name the shift first.
void Move(CurrentMove* r, int gap, int shift)
{
    ASelectNew(0);
    Touch();
    PUMoveCurrentLayer(gap, shift);
    Touch();
    if (r->redraw) {
        PURedrawInterface(false);
        PUGenerateDisplay(1);
    }
}

int UndoMoveLayer(void* d)
{
    auto* r = static_cast<CurrentMove*>(d);
    Move(r, r->undoGap, r->undoShift);
    return 1;
}

int RedoMoveLayer(void* d)
{
    auto* r = static_cast<CurrentMove*>(d);
    Move(r, r->redoGap, r->redoShift);
    return 1;
}

int MoveLayerSize(void*)
{
    return 20;
}

void MoveLayerFree(void* d)
{
    delete static_cast<CurrentMove*>(d);
}

} // namespace

// Has external linkage, unlike the other callbacks, because its address also serves to recognise a
// current-layer record in MakeUndoChangeCLayer.
int MUCLUndo(void* d)
{
    auto* r = static_cast<CurrentChange*>(d);
    ASelectNew(0);
    pu_ChangeCurrentLayer(r->from, r->fromFrame);
    return 1;
}

void MakeUndoNewLayer(cLayer* layer)
{
    // The layer is already inserted, so its neighbour can be read from the project. Ownership
    // starts at 0 for the same reason.
    auto* r = new (std::nothrow) LayerPlace{PUGetPrevLayer(Current(), layer), layer, 0};
    if (!r)
        return;
    ULAddUndo("New Layer", r, UndoNewLayer, RedoNewLayer, LayerPlaceSize, LayerPlaceFree);
    Touch();
}

void MakeUndoDeleteLayer(cLayer* layer, cLayer* above)
{
    // The layer is already out of the project, so the record owns it from the start.
    auto* r = new (std::nothrow) LayerPlace{above, layer, 1};
    if (!r)
        return;
    ULAddUndo("Delete Layer", r, UndoDeleteLayer, RedoDeleteLayer, LayerPlaceSize, LayerPlaceFree);
    Touch();
}

void MakeUndoChangeCLayer(cLayer* from, cLayer* to, int fromFrame, int toFrame)
{
    // A change to the layer and frame already current changes nothing: no step
    // that an undo would reach without anything to show.
    if (from == to && fromFrame == toFrame)
        return;
    // The callback identifies the type of the last record's data, which makes the cast below
    // valid. Only the target is replaced: A at frame 0 to B at 0, then B at 0 to C at 5, becomes
    // one step from A at 0 to C at 5.
    if (ULGetLastUndoFunction() == MUCLUndo) {
        auto* last = static_cast<CurrentChange*>(ULGetLastUndoData());
        last->to = to;
        last->toFrame = toFrame;
        ULPreAddUndo();
        if (cMultiProject* project = Current())
            ++project->mChangeNotice;
        // A run of changes back to where it started leaves nothing to undo.
        if (last->from == last->to && last->fromFrame == last->toFrame)
            ULFreeLastUndo();
        return;
    }
    auto* r = new (std::nothrow) CurrentChange{from, to, fromFrame, toFrame};
    if (!r)
        return;
    ULAddUndo("Change Layer", r, MUCLUndo, MUCLRedo, MUCLSize, MUCLFree);
}

void MakeUndoChangeLayer(cLayer* layer, cLayer* before)
{
    auto* r = new (std::nothrow) SettingsChange{layer, before};
    if (!r) {
        // The caller has handed over the copy, and without a record nothing else would free it.
        delete before;
        return;
    }
    Touch();
    ULAddUndo("Change Layer", r, SwapSettings, SwapSettings, SettingsSize, SettingsFree);
}

void MakeUndoPosLayer(cLayer* layer, cLayer* above, int redraw)
{
    auto* r = new (std::nothrow) LayerMove{layer, above, redraw};
    if (!r)
        return;
    ULAddUndo("Move Layer", r, SwapPosition, SwapPosition, PositionSize, PositionFree);
    Touch();
}

void MakeUndoMoveLayer(int undoShift, int undoGap, int redoShift, int redoGap)
{
    // The fields are in a different order from the parameters: arguments 1, 2, 3, 4 are stored as
    // 1, 3, 2, 4, so undo runs with gap 2 and shift 1, and redo with gap 4 and shift 3.
    auto* r = new (std::nothrow) CurrentMove{undoShift, redoShift, undoGap, redoGap, 1};
    if (!r)
        return;
    ULAddUndo("Move Layer", r, UndoMoveLayer, RedoMoveLayer, MoveLayerSize, MoveLayerFree);
    Touch();
}

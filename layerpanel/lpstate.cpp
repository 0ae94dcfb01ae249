/*
 * Holds the layer panel's shared state and runs its selection, which is of layers, images or keys,
 * one kind at a time. LPInitSelection switches the kind: it resets the three flags, sets the one
 * that fits and makes a selection record whose callbacks are the sel_ functions. Those callbacks
 * choose their work by the record's type and keep flags, layer marks and the drawn panel in step.
 * LPGetImageSelection turns the image selection into a frame range, first clipping the stored ends
 * to the current layer.
 */
#include "layerpanel/lpstate.h"

#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lpcommands.h"
#include "layerpanel/lpdelete.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lprows.h"
#include "playback/remotecontrol.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/selection.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

#include <algorithm>

namespace nLayerPanel {

cState& State()
{
    static cState state;
    // Checked at each call, so the caller finds either a valid panel or null in req. A reference
    // kept from an earlier call gets no new check until State() is called again.
    if (state.req && !IsValidReq(state.req, state.reqId))
        state.req = nullptr;
    return state;
}

} // namespace nLayerPanel

using nLayerPanel::State;

namespace {

void AllChanged()
{
    cMultiProject* project = cMultiProject::Current();
    if (project && project->mRemote)
        project->mRemote->AllChanged();
}

// Clears every layer's selected mark; redraws the names that changed.
void ClearLayerMarks()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
        if (layer->mSelected) {
            layer->mSelected = 0;
            if (State().req)
                LPRedrawLayerName(layer);
        }
}

void Release(ASelect* sel)
{
    // The shared pointer is cleared before the record is freed, so the state is not left pointing
    // at it. The caller must not use sel afterwards.
    if (State().selection == sel)
        State().selection = nullptr;
    if (sel->mFree)
        sel->mFree(sel);
}

} // namespace

int ReturnLSel()
{
    return State().lSel;
}
int ReturnISel()
{
    return State().iSel;
}
int ReturnISelStart()
{
    return State().iSelStart;
}
int ReturnISelStop()
{
    return State().iSelStop;
}
void SetISelStart(int frame)
{
    State().iSelStart = frame;
}
void SetISelStop(int frame)
{
    State().iSelStop = frame;
}

void LPInitSelection(int type)
{
    nLayerPanel::cState& s = State();
    // Asking for the kind already selected keeps the record, the flags and the marks, so a
    // selection can grow without starting over.
    if (s.selection && s.selection->mType == type)
        return;
    // Exactly one flag is set again below for layers, keys or images; kSelNone leaves all three at
    // 0.
    s.lSel = s.iSel = s.kSel = 0;
    if (type == nLayerPanel::kSelLayers) {
        cMultiProject* project = cMultiProject::Current();
        // The marks are cleared without redrawing each name, because needRedrawInterface below
        // brings a full refresh.
        if (project)
            for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
                layer->mSelected = 0;
        s.lSel = 1;
    } else if (type == nLayerPanel::kSelKeys) {
        s.kSel = 1;
    } else if (type == nLayerPanel::kSelImages) {
        s.iSel = 1;
    }
    ASelect* sel = ASelectNew(type);
    if (sel) {
        sel->mUnselect = sel_unselect;
        sel->mCopy = sel_copy;
        sel->mCut = sel_cut;
        sel->mPaste = sel_paste;
        sel->mDelete = sel_del;
        sel->mSelectAll = sel_all;
        sel->mOwner = 0;
    }
    s.selection = sel;
    s.needRedrawInterface = 1;
}

void LPInitSelectionKey()
{
    LPInitSelection(nLayerPanel::kSelKeys);
}

void sel_unselect(ASelect* sel)
{
    if (!sel)
        return;
    nLayerPanel::cState& s = State();
    switch (sel->mType) {
    case nLayerPanel::kSelKeys:
        // The last argument is the mark to give: 0 here, while sel_all passes 1 with the same 0
        // and -1.
        if (KeyList* list = Filter16_GetKeyList())
            list->ops.setselkey(list, 0, -1, 0);
        s.kSel = 0;
        break;
    case nLayerPanel::kSelImages:
        // The redraw and the notice to the remote control are needed only if images were selected;
        // the record is released in both cases.
        if (s.iSel) {
            s.iSel = 0;
            if (s.req)
                LPRedrawCurrentTimeLine();
            AllChanged();
        }
        break;
    case nLayerPanel::kSelLayers:
        if (s.lSel) {
            s.lSel = 0;
            ClearLayerMarks();
        } else if (sel->mActive) {
            // Still the active selection: it stays.
            return;
        }
        // A record no longer active is released even when nothing was selected.
        break;
    default:
        return;
    }
    Release(sel);
}

void sel_copy(ASelect* sel)
{
    if (!sel)
        return;
    switch (sel->mType) {
    case nLayerPanel::kSelKeys:
        LPCopyKeys();
        break;
    case nLayerPanel::kSelImages:
        LPCopyImages();
        break;
    case nLayerPanel::kSelLayers:
        LPCopyLayers();
        break;
    default:
        break;
    }
}

void sel_cut(ASelect*) {}
void sel_paste(ASelect*) {}

void sel_del(ASelect* sel)
{
    if (!sel)
        return;
    switch (sel->mType) {
    case nLayerPanel::kSelLayers:
        LPDeleteSelectedLayers();
        break;
    case nLayerPanel::kSelImages:
        LPDeleteSelectedImages();
        break;
    case nLayerPanel::kSelKeys:
        if (KeyList* list = Filter16_GetKeyList()) {
            list->ops.removekey(list, 0);
            Filter16_KeyChanged();
        }
        // Runs even when there was no key list, so a key deletion ends with no kind selected.
        if (!(State().selection && State().selection->mType == nLayerPanel::kSelNone))
            LPInitSelection(nLayerPanel::kSelNone);
        break;
    default:
        break;
    }
}

void sel_all(ASelect* sel)
{
    if (!sel)
        return;
    nLayerPanel::cState& s = State();
    cMultiProject* project = cMultiProject::Current();
    switch (sel->mType) {
    case nLayerPanel::kSelKeys:
        if (KeyList* list = Filter16_GetKeyList()) {
            s.kSel = 1;
            list->ops.lockrefresh(list);
            list->ops.setselkey(list, 0, -1, 1);
            list->ops.unlockrefresh(list);
        }
        break;
    case nLayerPanel::kSelImages:
        // Selects the current layer's whole extent; without a current layer the old range and flag
        // stay.
        if (project && project->mCurrentLayer) {
            s.iSel = 1;
            s.iSelStart = project->mCurrentLayer->Start();
            s.iSelStop = project->mCurrentLayer->Stop();
            if (s.req)
                LPRedrawCurrentTimeLine();
            AllChanged();
        }
        break;
    case nLayerPanel::kSelLayers:
        s.lSel = 1;
        if (project)
            for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
                layer->mSelected = 1;
        // One redraw of all names after the loop, rather than one for each layer marked.
        if (s.req)
            LPRedrawAllNames();
        break;
    default:
        break;
    }
}

// Gives the frames a command should work on, with start not above stop when the selection is used
// in mode 2. The mode decides what stands in for a missing selection: nothing for 2, the current
// frame for 3, and otherwise the layer's whole extent, except that mode 0 uses the current frame
// on a layer that is not an animation. The call can change the state, since it clips the stored
// selection or clears it.
int LPGetImageSelection(int mode, int* start, int* stop)
{
    nLayerPanel::cState& s = State();
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    int const current = project ? project->CurrentFrame() : 0;
    int const first = layer ? layer->Start() : 0;
    int const last = layer ? layer->Stop() : 0;
    // The ends may be stored in either order, and clipping keeps that order. On a layer of frames
    // 10 to 50, a selection from 60 back to 30 becomes 50 back to 30, while one from 60 to 70
    // misses the layer and is cleared.
    if (s.iSel) {
        if (!layer) {
            s.iSel = 0;
        } else if (s.iSelStart < s.iSelStop) {
            if (s.iSelStop >= first && s.iSelStart <= last) {
                s.iSelStart = std::max(s.iSelStart, first);
                s.iSelStop = std::min(s.iSelStop, last);
            } else {
                s.iSel = 0;
            }
        } else if (s.iSelStart > s.iSelStop) {
            if (s.iSelStop <= last && s.iSelStart >= first) {
                s.iSelStart = std::min(s.iSelStart, last);
                s.iSelStop = std::max(s.iSelStop, first);
            } else {
                s.iSel = 0;
            }
        }
    }
    // Sorted copies, so the order in the state is kept: 50 back to 30 gives lo 30 and hi 50.
    int const lo = std::min(s.iSelStart, s.iSelStop);
    int const hi = std::max(s.iSelStart, s.iSelStop);
    bool const anim = layer && layer->mType == kLayerAnimation;
    int dummyStart = 0, dummyStop = 0;
    // Either pointer may be null when the caller does not need that end.
    if (!start)
        start = &dummyStart;
    if (!stop)
        stop = &dummyStop;

    if (mode == 2) {
        // Without a selection start and stop are not written, so the caller has to test the result
        // before using them.
        if (!s.iSel)
            return 0;
        *start = lo;
        *stop = hi;
        return 1;
    }
    if (mode == 3) {
        if (!s.iSel || !anim) {
            *start = *stop = current;
            return 0;
        }
        *start = std::max(lo, first);
        *stop = std::min(hi, last);
        // Only a range of more than one frame counts: 20 to 30 within the layer returns 1, while
        // 20 to 20 returns 0 with both ends at 20.
        return *start != *stop ? 1 : 0;
    }
    if (mode == 0 && !anim) {
        *start = *stop = current;
        // The result still tells whether images are selected, although the frame given is the
        // current one.
        return s.iSel;
    }
    // The result tells the two cases apart: 1 for the selection, 0 for the layer's extent, which
    // is 0 to 0 without a layer.
    if (s.iSel) {
        *start = lo;
        *stop = hi;
    } else {
        *start = first;
        *stop = last;
    }
    return s.iSel;
}

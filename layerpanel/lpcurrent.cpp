/*
 * Moves the project's current layer and frame and keeps the selection in step with them. The
 * stepping commands pick a target and pass it to LPChangeCurrentLayer, which checks it, updates
 * selection and sound, makes the change and redraws. LPSelectLayer and LPSelectFrame set layer and
 * image selections; both first call LPInitSelection to choose the kind. Several steps read the old
 * current layer or frame, so selection work comes before the change.
 */
#include "layerpanel/lpcurrent.h"

#include "core/localstring.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lprows.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lpview.h"
#include "platform/soundsequence.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "requester/framerequest.h"

#include <algorithm>
#include <cmath>

using nLayerPanel::State;

namespace {

cMultiProject* Project()
{
    return cMultiProject::Current();
}

cLayer* Current()
{
    cMultiProject* p = Project();
    return p ? p->mCurrentLayer : nullptr;
}

cLayer* PrevLayer(cLayer* layer)
{
    return layer ? LayerOf(layer->mLinks.mPrevious) : nullptr;
}

void RedrawAll()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

// Starts the image range at c when none is selected and moves its end to frame.
void ExtendTo(int frame)
{
    cMultiProject* project = Project();
    if (!project)
        return;
    // An image range already in use keeps its start, so repeated extending moves only the end:
    // from frame 10, two steps forward give 10 to 12.
    if (ASelectType() != nLayerPanel::kSelImages || !ReturnISel()) {
        LPInitSelection(nLayerPanel::kSelImages);
        State().iSel = 1;
        SetISelStart(project->CurrentFrame());
    }
    SetISelStop(frame);
}

} // namespace

// A null layer stands for the current one. The result is 0, with the selection cleared, when there
// is no usable layer; otherwise the frame is first brought into the layer's range.
int LPChangeCurrentLayer(cLayer* layer, int frame, int extend)
{
    cMultiProject* project = Project();
    if (!project)
        return 0;
    cLayer* const current = project->mCurrentLayer;
    if (!layer)
        layer = current;
    extend &= 0xffff;
    // Extending to the place already current leaves the selection untouched and counts as success.
    if (extend && layer == current && frame == project->CurrentFrame())
        return 1;
    if (!layer || !layer->Usable()) {
        LPInitSelection(nLayerPanel::kSelNone);
        return 0;
    }
    frame = std::clamp(frame, layer->Start(), std::max(layer->Start(), layer->Stop()));
    nLayerPanel::cState& s = State();
    // Within the same layer the move concerns images: extending grows the range to the frame, a
    // plain move drops it and anchors both ends there. Going to another layer concerns the layer
    // selection instead.
    if (layer == current) {
        if (extend) {
            LPInitSelection(nLayerPanel::kSelImages);
            s.iSel = 1;
        } else {
            LPInitSelection(nLayerPanel::kSelNone);
            s.iSel = 0;
            s.iSelStart = frame;
        }
        s.iSelStop = frame;
    } else {
        LPInitSelection(nLayerPanel::kSelNone);
        // The project still holds the old current layer here, which a range selection needs as its
        // other end.
        LPSelectLayer(layer, extend);
    }
    if (cAISoundSequence* sound = project->mSound; sound && project->mSoundPlayMode == 2) {
        // Compared before the change below, while CurrentFrame() is still the old frame. Staying
        // on the frame ends the sound; moving plays a short piece from the new time, so frame 50
        // at 25 frames per second starts at 2 seconds. A rate of zero or less plays nothing.
        if (frame == project->CurrentFrame()) {
            sound->EndPlay();
        } else if (project->mFrameRate > 0) {
            double const t = frame / project->mFrameRate;
            sound->BeginPlay();
            sound->Play(t, t + LPGetSoundPlayLength());
        }
    }
    bool const changedLayer = layer != current;
    PUChangeCurrentLayer(layer, frame);
    // With the layer now current, LPSelectLayer's last step marks it whatever its toggle did, so
    // the layer arrived at ends up selected.
    if (extend && changedLayer)
        LPSelectLayer(layer, 2);
    if (s.iSel) {
        // A range carried over may reach outside the layer, so both ends are brought within its
        // frames.
        s.iSelStart = std::clamp(s.iSelStart, layer->Start(), std::max(layer->Start(), layer->Stop()));
        s.iSelStop = std::clamp(s.iSelStop, layer->Start(), std::max(layer->Start(), layer->Stop()));
    }
    SetSlidersPos(layer, frame);
    RedrawAll();
    PUChangeCurrentLayer(layer, frame);
    return 1;
}

int LPChangeCurrentLayerNoAudio(cLayer* layer, int frame, int extend)
{
    cMultiProject* project = Project();
    if (!project)
        return 0;
    int const mode = project->mSoundPlayMode;
    // Sound mode 0 skips the playing step for this one change; the project's own mode is put back
    // afterwards, whatever the result.
    project->mSoundPlayMode = 0;
    int const result = LPChangeCurrentLayer(layer, frame, extend);
    project->mSoundPlayMode = mode;
    return result;
}

// Bit 1 selects the run of layers from the current one to the given one, bit 2 toggles the given
// layer, and bit 1 wins when both are set. No qualifiers, or no layer, clears the selection.
void LPSelectLayer(cLayer* layer, int qualifiers)
{
    cMultiProject* project = Project();
    if (!project || !layer || !qualifiers) {
        LPInitSelection(nLayerPanel::kSelNone);
        return;
    }
    LPInitSelection(nLayerPanel::kSelLayers);
    State().lSel = 1;
    cLayer* const current = project->mCurrentLayer;
    if (qualifiers & 1) {
        int index = 0, a = -1, b = -1;
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++index) {
            if (l == layer)
                a = index;
            if (l == current)
                b = index;
        }
        // Without a current layer in the list the run shrinks to the given layer. With the current
        // layer at index 1 and the given one at 3, layers 1 to 3 are marked and the others
        // unmarked.
        if (b < 0)
            b = a;
        int const lo = std::min(a, b), hi = std::max(a, b);
        index = 0;
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++index)
            l->mSelected = index >= lo && index <= hi ? 1 : 0;
    } else if (qualifiers & 2) {
        layer->mSelected = layer->mSelected ? 0 : 1;
        // The current layer stays part of a toggled selection, so toggling the current layer
        // itself leaves it selected.
        if (current)
            current->mSelected = 1;
    }
}

void LPSelectCurrentLayer()
{
    LPSelectLayer(Current(), 2);
    if (State().req)
        TraceLayers(State().req, 1);
}

int LPPrevLayer(int extend)
{
    cMultiProject* project = Project();
    if (!project)
        return 0;
    // Unusable layers are stepped over. When none is left in this direction the result is 0 and
    // nothing changes, and there is no wrap to the other end.
    for (cLayer* l = PrevLayer(project->mCurrentLayer); l; l = PrevLayer(l))
        if (l->Usable())
            return LPChangeCurrentLayer(l, project->CurrentFrame(), extend ? 2 : 0);
    return 0;
}

int LPNextLayer(int extend)
{
    cMultiProject* project = Project();
    if (!project || !project->mCurrentLayer)
        return 0;
    for (cLayer* l = cMultiProject::NextLayer(project->mCurrentLayer); l; l = cMultiProject::NextLayer(l))
        if (l->Usable())
            return LPChangeCurrentLayer(l, project->CurrentFrame(), extend ? 2 : 0);
    return 0;
}

int LPFirstLayer(int qualifiers)
{
    cMultiProject* project = Project();
    if (!project)
        return 1;
    cLayer* first = project->FirstLayer();
    // Selecting comes first, while the old layer is still current, so that a range can reach from
    // it to the first layer.
    LPSelectLayer(first, qualifiers);
    LPChangeCurrentLayer(first, project->CurrentFrame(), qualifiers);
    return 1;
}

int LPLastLayer(int qualifiers)
{
    cMultiProject* project = Project();
    if (!project)
        return 1;
    cLayer* last = project->FirstLayer();
    while (last && cMultiProject::NextLayer(last))
        last = cMultiProject::NextLayer(last);
    LPSelectLayer(last, qualifiers);
    LPChangeCurrentLayer(last, project->CurrentFrame(), qualifiers);
    return 1;
}

int LPFirstImage(int extend)
{
    cLayer* layer = Current();
    if (!layer)
        return 1;
    // The range must be started before the move, because its start is the frame that is current
    // now.
    if (extend)
        ExtendTo(layer->Start());
    LPChangeCurrentLayer(layer, layer->Start(), extend);
    return 1;
}

int LPLastImage(int extend)
{
    cLayer* layer = Current();
    if (!layer)
        return 1;
    if (extend)
        ExtendTo(layer->Stop());
    LPChangeCurrentLayer(layer, layer->Stop(), extend);
    return 1;
}

int LPPrevImage(int extend)
{
    cMultiProject* project = Project();
    cLayer* layer = Current();
    if (!project || !layer)
        return 0;
    // While single fields are shown, a step covers one field: frame 10 field 2 goes to frame 10
    // field 1, then to frame 9 field 2. The step inside a frame returns 0, although the display is
    // renewed. Field 0 steps by whole frames.
    if (project->mCurrentField == 2) {
        project->mCurrentField = 1;
        PUGenerateDisplay(1);
        return 0;
    }
    int const c = project->CurrentFrame();
    if (c <= layer->Start())
        return 0;
    // Set only after the test for the first frame, so being stopped there does not change the
    // field.
    if (project->mCurrentField == 1)
        project->mCurrentField = 2;
    if (extend)
        ExtendTo(c - 1);
    LPChangeCurrentLayer(layer, c - 1, extend);
    return 1;
}

int LPNextImage(int extend)
{
    cMultiProject* project = Project();
    cLayer* layer = Current();
    if (!project || !layer)
        return 0;
    // The mirror of LPPrevImage: frame 10 field 1 goes to field 2 of the same frame, then to frame
    // 11 field 1.
    if (project->mCurrentField == 1) {
        project->mCurrentField = 2;
        PUGenerateDisplay(1);
        return 0;
    }
    int const c = project->CurrentFrame();
    if (c >= layer->Stop())
        return 0;
    if (project->mCurrentField == 2)
        project->mCurrentField = 1;
    if (extend)
        ExtendTo(c + 1);
    LPChangeCurrentLayer(layer, c + 1, extend);
    return 1;
}

int LPUserGotoImage()
{
    cMultiProject* project = Project();
    if (!project)
        return 0;
    int frame = project->CurrentFrame();
    // The request starts from the current frame; a zero result leaves everything as it was.
    if (!HFrameRequest(GetLocalString(25167), &frame))
        return 0;
    return LPChangeCurrentLayerNoAudio(nullptr, frame, 0);
}

// Takes the two ends in either order, cuts them to the current layer and returns the number of
// frames selected. In a layer from 5 to 20, the ends 25 and 18 give 18 to 20, so 3. A range wholly
// outside the layer selects nothing and returns 0.
int LPSelectFrame(int a, int b)
{
    cLayer* layer = Current();
    LPInitSelection(nLayerPanel::kSelImages);
    nLayerPanel::cState& s = State();
    int lo = std::min(a, b), hi = std::max(a, b);
    if (!layer || hi < layer->Start() || lo > layer->Stop()) {
        s.iSel = 0;
        return 0;
    }
    lo = std::max(lo, layer->Start());
    hi = std::min(hi, layer->Stop());
    s.iSel = 1;
    s.iSelStart = lo;
    s.iSelStop = hi;
    if (s.req)
        LPRedrawCurrentTimeLine();
    return hi - lo + 1;
}

int LPSelectCurrentFrame()
{
    cMultiProject* project = Project();
    return project ? LPSelectFrame(project->CurrentFrame(), project->CurrentFrame()) : 0;
}

void LPSelectAllLayer()
{
    // ASelectAll takes no argument, so the kind of selection has to be set before it.
    LPInitSelection(nLayerPanel::kSelLayers);
    ASelectAll();
}

void LPSelectAllFrame()
{
    LPInitSelection(nLayerPanel::kSelImages);
    ASelectAll();
}

void LPSelectAllKey()
{
    LPInitSelection(nLayerPanel::kSelKeys);
    ASelectAll();
}

int LPSelectImageFromKeys()
{
    cLayer* layer = Current();
    if (!layer)
        return 0;
    KeyList* list = Filter16_GetKeyList();
    double lo = 1e300, hi = -1e300;
    bool selected = false, any = false;
    if (list) {
        // The first pass takes selected keys only; the second, over every key, runs when the first
        // found none. With no keys at all the layer's whole range is selected.
        for (int pass = 0; pass < 2 && !selected; ++pass)
            for (int n = 0;; ++n) {
                int const id = list->ops.enumparams(list, n);
                if (!id)
                    break;
                int const count = list->ops.getnumkeys(list, id);
                for (int k = 0; k < count; ++k) {
                    if (pass == 0 && !list->ops.getselkey(list, id, k))
                        continue;
                    double const pos = list->ops.getkeypos(list, id, k);
                    lo = std::min(lo, pos);
                    hi = std::max(hi, pos);
                    (pass == 0 ? selected : any) = true;
                }
            }
    }
    if (!selected && !any)
        return LPSelectFrame(layer->Start(), layer->Stop());
    // Key positions can be fractional and are cut to whole frames: keys at 3.7 and 8.2 select 3 to
    // 8. The clamp keeps the cast within int.
    auto whole = [](double v) { return static_cast<int>(std::clamp(std::trunc(v), -2.0e9, 2.0e9)); };
    return LPSelectFrame(whole(lo), whole(hi));
}

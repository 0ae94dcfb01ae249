/*
 * Turns mouse presses on the layer panel into immediate changes, popups or drags. A handler finds
 * the row under the pointer with FindClickLayer, then tests fixed pixel zones in order, so an
 * earlier zone that returns takes the press from later ones. A null result means that there is no
 * drag to follow; otherwise the caller receives the drag object just started. Horizontal positions
 * depend on the panel data's scroll and zoom ratio, which drawing and hit tests must share. The
 * kind of selection and its ranges live in State(), so the moment at which a handler resets them
 * matters.
 */
#include "layerpanel/lpclick.h"

#include "core/localstring.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/layerpanelhooks.h"
#include "layerpanel/lpcommands.h"
#include "layerpanel/lpdrag.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lpmenus.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "platform/mousechange.h"
#include "platform/services.h"
#include "playback/remotecontrol.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aipopup.h"
#include "requester/numberrequest.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace nLayerPanel;

namespace {

cMultiProject* Project()
{
    return cMultiProject::Current();
}

// Pixels per frame at the present zoom. The ratio is held between kMinRatio and 1, which keeps the
// divisions by this value sound; without panel data the full width applies.
double P()
{
    LayerPanelData* d = LPPanelData();
    return kFrameWidth * std::clamp(d ? d->ratio : 1.0, kMinRatio, 1.0);
}

std::int64_t Scroll()
{
    LayerPanelData* d = LPPanelData();
    return d ? d->axisScroll : 0;
}

void RedrawAll()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

// The layers a row's flag click changes: the selection when it holds L, else L.
std::vector<cLayer*> Concerned(cLayer* layer)
{
    std::vector<cLayer*> layers;
    cMultiProject* project = Project();
    // The layer's own mark counts only while layers are the selected kind; otherwise a mark left
    // from before would widen the change to other layers.
    if (project && ASelectType() == kSelLayers && layer->mSelected) {
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            if (l->mSelected)
                layers.push_back(l);
    } else {
        layers.push_back(layer);
    }
    return layers;
}

bool Selection(cLayer* layer)
{
    return ASelectType() == kSelLayers && layer->mSelected;
}

int FrameAtX(int x)
{
    // Floor keeps positions left of frame 0 on negative frames: at 10 pixels per frame, a sum of
    // 25 gives frame 2 and a sum of -5 gives -1. The clamp comes before the cast because
    // converting a double outside the int range is undefined.
    double const f = std::floor((static_cast<double>(x) + static_cast<double>(Scroll())) / P());
    return static_cast<int>(std::clamp(f, -2.0e9, 2.0e9));
}

void ColourLabelMenu(cLayer* layer)
{
    PopTool pop;
    for (int i = 0; i <= 12; ++i)
        pop.AddLine(GetLocalString(60300 + i), i, kPopNotPath | (i == layer->mMode ? kPopChecked : 0), nullptr);
    // Line ids equal the label numbers, so the result can be stored directly. A result outside 0
    // to 12 changes nothing.
    int const chosen = AIOpenPopup(pop.GetPop(), std::clamp(layer->mMode, 0, 12));
    if (chosen < 0 || chosen > 12)
        return;
    for (cLayer* l : Concerned(layer))
        l->mMode = chosen;
}

void Opacity(cLayer* layer, double v)
{
    // Locked layers inside a selection keep their opacity even when the clicked layer is unlocked.
    for (cLayer* l : Concerned(layer))
        if (!l->Locked())
            PUSetLayerDensity(l, v);
}

void ToggleLock(cLayer* layer)
{
    cMultiProject* project = Project();
    // The current layer's lock cannot be changed here, neither by its own button nor as part of a
    // selection.
    if (!project || layer == project->mCurrentLayer)
        return;
    if (Selection(layer)) {
        // The clicked layer decides the new state for the whole selection, so a mixed selection
        // ends up uniform instead of having each lock flipped.
        bool const lock = !layer->Locked();
        for (cLayer* l : Concerned(layer))
            if (l != project->mCurrentLayer)
                l->mFlags = lock ? (l->mFlags | kLayerLocked) : (l->mFlags & ~kLayerLocked);
    } else {
        layer->mFlags ^= kLayerLocked;
    }
    RedrawAll();
}

cDragLayerFonc* OpacityPress(cLayer* layer, int buttons, int x, bool collapsed)
{
    if (layer->Locked())
        return nullptr;
    if (buttons == 2) {
        // The factor is 100 / 255, turning the stored density into a rounded percentage: 128 gives
        // 50.2, shown as 50. The request works in percent, and its answer is divided by 100 again
        // for Opacity.
        int value = static_cast<int>(layer->mDensity * 0.39215686274509803 + 0.5);
        if (HIntRequest(GetLocalString(25133), &value, 0, 100) == 0) {
            Opacity(layer, value / 100.0);
            RedrawAll();
        }
        return nullptr;
    }
    // The slider is 100 pixels wide from x 150, so x 200 means 0.5, compared as density 127. A
    // press that would not alter the density skips the redraw but still starts the drag.
    double const v = (x - 150) / 100.0;
    if (v < 0 || v > 1)
        return nullptr;
    if (layer->mDensity != static_cast<int>(v * 255)) {
        Opacity(layer, v);
        RedrawAll();
    }
    return InitOpacityDrag(layer, collapsed);
}

cDragLayerFonc* LayerMove(cLayer* layer, int x, int y, int qualifiers)
{
    cMultiProject* project = Project();
    // A plain press on a layer that belongs to the layer selection keeps that selection, so the
    // move can concern the whole group. A plain press elsewhere drops it first.
    if (!(qualifiers & 3) && !(ReturnLSel() && layer->mSelected))
        LPInitSelection(kSelNone);
    // Counts the layers ahead of this one, giving 0 for the first; the drag takes this as its
    // starting position.
    int position = 0;
    for (cLayer* l = project->FirstLayer(); l && l != layer; l = cMultiProject::NextLayer(l))
        ++position;
    return InitLayerMoveDrag(layer, position, x, y, qualifiers, 0);
}

// Non-empty parameters in order; the (n)-th, or 0.
int NonEmptyParam(KeyList* list, int n)
{
    for (int i = 0;; ++i) {
        int const id = list->ops.enumparams(list, i);
        if (!id)
            return 0;
        // The count goes down only for parameters with keys, because the second test is skipped
        // for empty ones. With an empty A and keyed B and C, n 0 gives B and n 1 gives C.
        if (list->ops.isempty(list, id) == 0 && n-- == 0)
            return id;
    }
}

int KeysLimit(KeyList* list)
{
    if (!list)
        return 66;
    int params = 0, keyed = 0;
    for (int i = 0;; ++i) {
        int const id = list->ops.enumparams(list, i);
        if (!id)
            break;
        ++params;
        if (list->ops.isempty(list, id) == 0)
            ++keyed;
    }
    if (State().showFullKeyFrame && (params >= 2 || keyed >= 2))
        return 88 + 22 * keyed;
    return 88;
}

} // namespace

cLayer* FindClickLayer(int y, int* rowOffset, int* rowHeight)
{
    cMultiProject* project = Project();
    if (!project || !State().req || !AIGetButtonImage(State().req, kLeftColumn, 0))
        return nullptr;
    LayerPanelData* d = LPPanelData();
    // Rows are stacked from minus the scroll offset, each with its own height. With a scroll of 30
    // and rows 80 high, y 60 lies in the second row, which starts at 50, at offset 10. The outputs
    // are written only on a hit.
    int top = -(d ? d->rowScroll : 0);
    if (y < top)
        return nullptr;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        int const h = LayerLineHeight(l);
        if (y < top + h) {
            if (rowOffset)
                *rowOffset = y - top;
            if (rowHeight)
                *rowHeight = h;
            return l;
        }
        top += h;
    }
    return nullptr;
}

// Handles the left column from its outer edge inwards: visibility and colour label, then stencil
// and inversion, then the key line switch, then the name area and options. The first two columns
// and the switch are tested before the modifier keys, so a modified press there does not alter the
// layer selection.
cDragLayerFonc* ClickOnLayerButton(int x, int y, int buttons, int qualifiers, int doubleClick)
{
    int r = 0, h = 0;
    cLayer* layer = FindClickLayer(y, &r, &h);
    if (!layer) {
        LPInitSelection(kSelNone);
        return nullptr;
    }
    bool const selection = Selection(layer);
    if (x <= 20) {
        if (r >= 3 && r <= 18) {
            if (selection) {
                // For a selection the target state comes from the clicked layer: if it is hidden,
                // the whole group is shown, otherwise the whole group is hidden. A layer outside
                // the selection is passed -1 instead of a state.
                int const show = (layer->mFlags & kLayerHidden) ? 1 : 0;
                for (cLayer* l : Concerned(layer))
                    PUChangeShowLayer(l, show);
            } else {
                PUChangeShowLayer(layer, -1);
            }
        } else if (r >= 40 && r <= 55) {
            ColourLabelMenu(layer);
        } else {
            return nullptr;
        }
        RedrawAll();
        return nullptr;
    }
    if (x <= 40) {
        bool const stencil = r >= 3 && r <= 18, invert = r >= 40 && r <= 55;
        if (!stencil && !invert)
            return nullptr;
        int const bit = stencil ? 0x4 : 0x8;
        // The same rule as for visibility: a selection takes the opposite of the clicked layer's
        // flag, and a single layer gets -1.
        int const mode = selection ? ((layer->mFlags & bit) ? 0 : 1) : -1;
        for (cLayer* l : Concerned(layer))
            stencil ? PUChangeStencilFlag(l, mode, 1) : PUChangeInvertStencilFlag(l, mode, 1);
        return nullptr;
    }
    if (r >= 71 && r <= 82) {
        if (x <= 56) {
            State().showFullKeyFrame = State().showFullKeyFrame ? 0 : 1;
            TraceVSlider(State().req);
            TraceLayers(State().req, 3);
        }
        return nullptr;
    }
    if (qualifiers & 3) {
        LPSelectLayer(layer, qualifiers);
        TraceLayers(State().req, 1);
        // On the title strip a modified press only selects. Lower in the row it goes on, so the
        // same press can also start a move or use an option.
        if (r <= 19)
            return nullptr;
    }
    bool const collapsed = layer->mCollapsed != 0;
    if (buttons == 1 && r <= 19 && x <= 56) {
        // The mark is taken from the clicked layer before the loop, so a selection of open and
        // collapsed rows ends in one common state.
        unsigned char const mark = collapsed ? 0 : 1;
        for (cLayer* l : Concerned(layer))
            l->mCollapsed = mark;
        TraceVSlider(State().req);
        TraceLayers(State().req, 3);
        return nullptr;
    }
    if (buttons == 2 || (buttons == 1 && r <= 19 && x > 56)) {
        // From here a title press on an open row opens the name popup with either button. The
        // title zones further down, such as the one from 111 to 129, therefore serve collapsed
        // rows only.
        if (!collapsed && r <= 19) {
            MakeNamePopup(layer, 0, 0);
            return nullptr;
        }
        if (x <= 57)
            return ClikOnLayerOption(layer, buttons, x, r);
        if (x <= (collapsed ? 109 : 101)) {
            if (doubleClick) {
                LPSelectAllLayer();
                return nullptr;
            }
            if (buttons == 2) {
                MakeNamePopup(layer, 0, 0);
                return nullptr;
            }
            return LayerMove(layer, x, y, qualifiers);
        }
        if (x >= 111 && x <= 129 && r <= 19) {
            MakeNamePopup(layer, 0, 0);
            return nullptr;
        }
        return ClikOnLayerOption(layer, buttons, x, r);
    }
    if (buttons == 1) {
        if (x >= 45 && x <= 87) {
            if (doubleClick) {
                LPSelectAllLayer();
                return nullptr;
            }
            return LayerMove(layer, x, y, qualifiers);
        }
        // Offsets 20 to 65 hold the options of an open row. A left press below them, beside the
        // key lines, just clears the selection.
        if (r <= 65)
            return ClikOnLayerOption(layer, buttons, x, r);
        LPInitSelection(kSelNone);
    }
    return nullptr;
}

// Serves the options of a row in its two layouts. An open row has lock, light table and opacity in
// a band from offset 28 to 43; a collapsed row has only lock and opacity, on its title strip.
// Presses outside x 91 to 255 do nothing.
cDragLayerFonc* ClikOnLayerOption(cLayer* layer, int buttons, int x, int r)
{
    cMultiProject* project = Project();
    if (!project || !layer || x < 91 || x > 255)
        return nullptr;
    if (!layer->mCollapsed) {
        if (r < 20 || r > 65)
            return nullptr;
        bool const band = r >= 28 && r <= 43;
        if (band && x >= 107 && x <= 122) {
            ToggleLock(layer);
            return nullptr;
        }
        if (band && x >= 127 && x <= 146) {
            if (buttons == 2) {
                nLayerPanelHooks::KeyAction(cLayerPanelHooks::kToggleLTPanel);
                return nullptr;
            }
            if (Selection(layer)) {
                bool const on = !(layer->mFlags & kLayerLightTable);
                for (cLayer* l : Concerned(layer))
                    l->mFlags = on ? (l->mFlags | kLayerLightTable) : (l->mFlags & ~kLayerLightTable);
            } else {
                layer->mFlags ^= kLayerLightTable;
            }
            RedrawAll();
            return nullptr;
        }
        if (band && x >= 150 && x <= 250)
            return OpacityPress(layer, buttons, x, false);
        if (buttons == 2) {
            MakeNamePopup(layer, 0, 0);
        } else {
            // A left press on the free area of an open row makes the layer current. The frame is
            // kept if the layer covers it, and otherwise moved to the layer's nearest end by
            // LPChangeCurrentLayer.
            LPChangeCurrentLayer(layer, project->CurrentFrame(), 0);
            RedrawAll();
        }
        return nullptr;
    }
    if (r > 20)
        return nullptr;
    if (x >= 130 && x <= 145)
        ToggleLock(layer);
    if (x >= 150 && x <= 249)
        return OpacityPress(layer, buttons, x, true);
    return nullptr;
}

int FindSelectKey(int x, int keyY, int* rowParam, int qualifiers, int* keyParam)
{
    KeyList* list = Filter16_GetKeyList();
    // Returning here or for a missing line leaves rowParam and keyParam unwritten, so callers set
    // them to 0 beforehand.
    if (!list || list->ops.isempty(list, 0) != 0)
        return -1;
    double const ratio = P() / kFrameWidth;
    double const scroll = static_cast<double>(Scroll());
    // Inverse of the drawing position, frame * P() - scroll + 20 * ratio; the half pixel takes the
    // middle of the pointer's pixel. The search for the nearest key then runs in frames.
    double const pointer = (x + 0.5 - 20 * ratio + scroll) / P();
    int const line = keyY / 22;
    int param = 0;
    std::vector<int> params;
    if (line == 0) {
        for (int i = 0;; ++i) {
            int const id = list->ops.enumparams(list, i);
            if (!id)
                break;
            if (list->ops.isempty(list, id) == 0)
                params.push_back(id);
        }
    } else {
        param = NonEmptyParam(list, line - 1);
        if (!param || list->ops.getnumkeys(list, param) <= 0)
            return -1;
        params.push_back(param);
    }
    double first = 1e300, last = -1e300, best = 1e300, nearest = 0;
    int bestIndex = -1, bestParam = 0;
    for (int id : params) {
        int const count = list->ops.getnumkeys(list, id);
        if (count <= 0)
            continue;
        first = std::min(first, list->ops.getfirstkeypos(list, id));
        last = std::max(last, list->ops.getlastkeypos(list, id));
        for (int k = 0; k < count; ++k) {
            double const pos = list->ops.getkeypos(list, id, k);
            // The strict comparison keeps the first parameter found when several have a key at the
            // same position, so on the combined line that one is reported in keyParam.
            if (std::fabs(pos - pointer) < best) {
                best = std::fabs(pos - pointer);
                nearest = pos;
                bestIndex = k;
                bestParam = id;
            }
        }
    }
    if (bestIndex >= 0) {
        // The hit distance is measured in pixels, so it does not change with the zoom. At ratio 1
        // and scroll 0, a key at frame 0 sits at 20 and is hit from x 15 to 24.
        double const d = x + 0.5 - (nearest * P() - scroll + 20 * ratio);
        if (d > -5 && d < 5) {
            int const within = keyY % 22;
            if (within < 6 || within > 12)
                return -1;
            LPChangeCurrentKey(nearest, qualifiers, line == 0 ? 0 : param);
            if (rowParam)
                *rowParam = line == 0 ? 0 : param;
            if (keyParam)
                *keyParam = bestParam;
            return bestIndex;
        }
    }
    if (rowParam)
        *rowParam = line == 0 ? 0 : param;
    if (bestIndex < 0)
        return -1;
    // The stretch handles lie 10 to 20 pixels outside the first and last key of the line. With a
    // lone key at 20, x 1 to 9 gives -2 and x 31 to 39 gives -3.
    double const xF = first * P() - scroll + 20 * ratio, xE = last * P() - scroll + 20 * ratio;
    if (x > xF - 20 && x < xF - 10)
        return -2;
    if (x > xE + 10 && x < xE + 20)
        return -3;
    return -1;
}

cDragLayerFonc* ClickOnTimeLayerButton(int x, int y, int buttons, int qualifiers, int doubleClick)
{
    cMultiProject* project = Project();
    int r = 0, h = 0;
    cLayer* layer = FindClickLayer(y, &r, &h);
    if (!layer || !project) {
        LPInitSelection(kSelNone);
        return nullptr;
    }
    double const p = P();
    auto axis = [&](double f) {
        return static_cast<std::int64_t>(std::clamp(std::trunc(f * p), -4e18, 4e18)) - Scroll();
    };
    // The right edge belongs to the frame after the last, so the last frame's full width counts as
    // part of the bar. Frames 2 to 4 at 10 pixels each, unscrolled, span 20 to 50.
    std::int64_t const xs = axis(layer->Start()), xe = axis(static_cast<double>(layer->Stop()) + 1.0);
    KeyList* list = Filter16_GetKeyList();
    LayerPanelData* data = LPPanelData();
    bool const current = layer == project->mCurrentLayer;
    int const limit = KeysLimit(list);
    // Key lines react only in the current layer's row, and only when there is a key list and the
    // panel data reports keys.
    bool const keys = current && list && data && data->keysPresent;
    // Handled ahead of the lock test, so a locked layer still offers its popups.
    if (buttons == 2) {
        if (r <= 65) {
            MakeNamePopup(layer, 1, FrameAtX(x));
        } else if (r < limit && keys) {
            // The hit test makes the key under the pointer current before the popup opens. It is
            // skipped while images or keys are selected, which leaves that selection for the
            // popup's commands.
            if (!ReturnISel() && !State().kSel) {
                int rowParam = 0, keyParam = 0;
                FindSelectKey(x, r - 66, &rowParam, qualifiers, &keyParam);
            }
            MakeNamePopup(layer, 2, 0);
        }
        return nullptr;
    }
    if (layer->Locked())
        return nullptr;
    // A collapsed row acts as the bar over its whole height, an open one down to offset 39. Inside
    // the bar a press slides the layer; up to 10 pixels outside it stretches that end; more than
    // 14 pixels outside it opens the behaviour popup. The few pixels between do nothing.
    if (layer->mCollapsed || r <= 39) {
        if (!ReturnLSel())
            LPInitSelection(kSelNone);
        if (x >= xs && x <= xe)
            return InitSlideDrag(layer, x, y);
        if (LayerTypeReadOnly(layer->mType)) {
            VLBeep(kBeepStandard);
            return nullptr;
        }
        if (x >= xs - 10 && x < xs) {
            SetPannelName(layer);
            return InitStretchDrag(layer, x, y, 1);
        }
        if (x > xe && x <= xe + 10) {
            SetPannelName(layer);
            return InitStretchDrag(layer, x, y, 2);
        }
        if (x < xs - 14)
            MakeBehaviorPopup(layer, 1);
        else if (x > xe + 14)
            MakeBehaviorPopup(layer, 2);
        return nullptr;
    }
    if (r >= 41 && r <= 65) {
        if (doubleClick) {
            LPSelectAllFrame();
            return nullptr;
        }
        // A press before or after the layer picks its first or last frame. The inner maximum keeps
        // the clamp's bounds in order even if the stop lies before the start.
        int const f = std::clamp(FrameAtX(x), layer->Start(), std::max(layer->Start(), layer->Stop()));
        if (!current)
            LPChangeCurrentLayer(layer, f, 0);
        // Must follow the change of layer above, which resets the selection itself.
        LPInitSelection(kSelImages);
        cState& s = State();
        // With a modifier the range runs from the current frame to the pressed one. Without one,
        // iSel stays 0 and both ends sit on the pressed frame, an anchor for the drag.
        if (qualifiers & 3) {
            s.iSel = 1;
            s.iSelStart = project->CurrentFrame();
        } else {
            s.iSel = 0;
            s.iSelStart = f;
        }
        s.iSelStop = f;
        TraceLayerTimeLine(s.req, layer);
        return InitImageSelectDrag(layer, x, qualifiers);
    }
    if (r < 66 || r >= limit || !keys)
        return nullptr;
    int rowParam = 0, keyParam = 0;
    int const hit = FindSelectKey(x, r - 66, &rowParam, qualifiers, &keyParam);
    if (doubleClick) {
        // Row parameter 0 stands for the combined line, where a double click selects the keys of
        // the whole list; on another line it concerns that parameter.
        if (rowParam == 0) {
            LPSelectAllKey();
        } else {
            LPInitSelection(kSelKeys);
            list->ops.setselkey(list, rowParam, -1, 1);
        }
        return nullptr;
    }
    if (hit >= 0) {
        SetPannelNameKey(list, keyParam, 0);
        return InitKeyMoveDrag(x, y, rowParam, keyParam, hit, qualifiers & 2);
    }
    if (hit == -2 || hit == -3) {
        SetPannelNameKey(list, 0, 0);
        return InitStretchKeys(hit == -2 ? 0 : 1, rowParam, x);
    }
    if (x >= data->keyBandStart && x <= data->keyBandEnd) {
        int const line = (r - 66) / 22;
        int const param = line == 0 ? 0 : NonEmptyParam(list, line - 1);
        if (!(qualifiers & 3)) {
            LPInitSelection(kSelNone);
            TraceLayerTimeLine(State().req, layer);
        }
        // The lock stays held while a drag runs. If none could be started it is released at once,
        // since nobody else would receive a drag to end.
        list->ops.lockrefresh(list);
        cDragLayerFonc* drag = InitKeySlideDrag(layer, x, y, param, data->keyBandStart, data->keyBandEnd);
        if (!drag)
            list->ops.unlockrefresh(list);
        return drag;
    }
    LPInitSelection(kSelNone);
    return nullptr;
}

void LPToggleMark(int frame)
{
    cMultiProject* project = Project();
    if (!project)
        return;
    cArray<int>& marks = project->mMarks;
    int i = 0;
    // The equality test below relies on the ascending order, and inserting at the stopping point
    // preserves it. With marks 3 and 8, toggling 5 inserts it at index 1, and toggling 8 removes
    // it.
    while (i < marks.Count() && marks[i] < frame)
        ++i;
    if (i < marks.Count() && marks[i] == frame) {
        marks.Remove(i);
    } else {
        marks.Insert(i, frame);
    }
    if (State().req)
        TraceTimeButton(State().req);
}

cDragLayerFonc* ClickOnTimeLineButton(int x, int y, int buttons, int qualifiers, int doubleClick)
{
    cMultiProject* project = Project();
    if (!project)
        return nullptr;
    // This modifier turns the press into navigation, so it is tested before the bookmark popup and
    // scrubbing.
    if (qualifiers & 4)
        return ClickOnLineLayerAltButton(x, y, buttons, qualifiers);
    if (buttons == 2) {
        double const f = std::trunc((static_cast<double>(x) + static_cast<double>(Scroll())) / P());
        int const frame = static_cast<int>(std::clamp(f, -2.0e9, 2.0e9));
        PopTool pop;
        pop.AddLine(GetLocalString(28467), 1, kPopNotPath, "BookmarkToggle");
        if (AIOpenPopup(pop.GetPop(), 0) == 1)
            LPToggleMark(frame);
        return nullptr;
    }
    if (buttons != 1)
        return nullptr;
    if (doubleClick) {
        nLayerPanelHooks::KeyAction(cLayerPanelHooks::kSelectBetweenBookmarks);
        return nullptr;
    }
    // The start is counted in fields while a single field is shown, so frame 12 is stored as 24;
    // otherwise it is the frame number.
    State().scrubStart = project->mCurrentField ? project->CurrentFrame() * 2 : project->CurrentFrame();
    if (project->mRemote)
        project->mRemote->ScrubbDown();
    cDragLayerFonc* drag = InitScrubDrag(x);
    // Running the move once at the press position lets the press itself act, without waiting for
    // the pointer to move.
    if (drag && drag->move)
        drag->move(drag, x, y, buttons, qualifiers);
    return drag;
}

// The left button pans the view and the right one zooms the time axis; other buttons start
// nothing.
cDragLayerFonc* ClickOnLineLayerAltButton(int x, int y, int buttons, int)
{
    if (buttons == 1)
        return InitPanDrag(x, y);
    if (buttons == 2)
        return InitAxisZoomDrag(x, y);
    return nullptr;
}

/*
 * Turns mouse drags in the layer panel into edits and view changes of the current project,
 * covering layers, image ranges, keys, sound, opacity, scrubbing, panning and zooming. An Init
 * function returns a cDragLayerFonc with its move and release handlers set, and a derived struct
 * carries the press point and what was picked. Pixels become frames through Ppf, and several
 * handlers add the auto-scroll shift to the stored press x so that the offset stays right while
 * the view moves. Key and sound moves preview by applying the change, drawing and taking it back;
 * the release handler then applies it for good. Drags built by Make are deleted by their release
 * handler, while scrub, opacity, pan and zoom reuse static objects.
 */
#include "layerpanel/lpdrag.h"

#include "core/localstring.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lpclick.h"
#include "layerpanel/lpcommands.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lpmerge.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lpstretch.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "layerpanel/timecode.h"
#include "platform/mousechange.h"
#include "platform/soundsequence.h"
#include "playback/remotecontrol.h"
#include "project/audioundo.h"
#include "project/editundo.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layeredit.h"
#include "project/layerpick.h"
#include "project/layertiming.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/reqsyscalls.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace nLayerPanel;

namespace {

cMultiProject* Project()
{
    return cMultiProject::Current();
}

// Without panel data the callers get a static blank, reset on each such call, so they can read and
// write fields with no null test and nothing written there lasts.
LayerPanelData& Data()
{
    static LayerPanelData none;
    LayerPanelData* d = LPPanelData();
    return d ? *d : (none = LayerPanelData());
}

// Pixels per frame at the current zoom. The clamp holds the scale within kMinRatio..1 whatever
// ratio the data carries, which matters because the handlers divide by it.
double Ppf()
{
    return kFrameWidth * std::clamp(Data().ratio, kMinRatio, 1.0);
}

HReq* Req()
{
    return State().req;
}

// The width comes from the button's image, and is 0 without a requester or image. A test such as x
// >= w then rejects any x, so a release counts as outside the column.
int GadgetWidth(int id)
{
    RGBABlock* b = Req() ? AIGetButtonImage(Req(), id, 0) : nullptr;
    return b ? b->width : 0;
}

int GadgetHeight(int id)
{
    RGBABlock* b = Req() ? AIGetButtonImage(Req(), id, 0) : nullptr;
    return b ? b->height : 0;
}

void RedrawAll()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

void RedrawRows()
{
    if (Req())
        TraceLayers(Req(), 3);
}

// Auto-scroll at x of the time area: the shift added to the press x; the time
// bar and the rows are redrawn after a scroll.
int AutoScroll(int x)
{
    if (!Req())
        return 0;
    int const shift = ScrollHLayer(x);
    if (shift) {
        TraceHSlider(Req(), 0);
        TraceTimeButton(Req());
        RedrawRows();
    }
    return shift;
}

// The free callback deletes through T, the type that was allocated, so the whole derived object is
// destroyed even though callers hold a cDragLayerFonc pointer.
template <typename T>
T* Make()
{
    T* drag = new T();
    drag->free = [](cDragLayerFonc* d) { delete static_cast<T*>(d); };
    return drag;
}

// For release handlers that end a drag made by Make with the same T. The drag is gone afterwards,
// so anything needed from it must be read before this call.
template <typename T>
void Free(cDragLayerFonc* d)
{
    delete static_cast<T*>(d);
}

// The marks are shared state read by the row drawing. They are set for one draw and cleared again,
// so a later redraw does not show an old drop position.
void ClearDropMarks()
{
    for (int i = 0; i < 2; ++i) {
        State().dropLayer[i] = nullptr;
        State().dropMode[i] = 0;
    }
    Data().draggedLayer = nullptr;
}

cLayer* PrevLayer(cLayer* l)
{
    return l ? LayerOf(l->mLinks.mPrevious) : nullptr;
}

// Walks the list to its end; null when there is no project or it has no layers.
cLayer* LastLayer()
{
    cMultiProject* project = Project();
    cLayer* last = project ? project->FirstLayer() : nullptr;
    while (last && cMultiProject::NextLayer(last))
        last = cMultiProject::NextLayer(last);
    return last;
}

// ---- layer move

struct cMoveLayer : cDragLayerFonc {
    cLayer* layer = nullptr;
    // motions counts real movement and tells a click from a drag at release. shape is the mouse
    // shape put back at the end, and non-zero qualifiers switch off the plain click actions.
    int position = 0, x = 0, y = 0, motions = 0, qualifiers = 0, shape = 0;
};

// The row under y with its offset, the first / last layer above / below the rows.
cLayer* DropTarget(int y, int* offset, int* height, int edge)
{
    cLayer* t = FindClickLayer(y, offset, height);
    if (t)
        return t;
    cMultiProject* project = Project();
    if (!project)
        return nullptr;
    // Past the rows the answer is the first layer's top line or the last layer's bottom line,
    // offsets that the callers read as inserting above or below that layer.
    if (y < edge) {
        t = project->FirstLayer();
        *offset = 0;
    } else {
        t = LastLayer();
        *offset = LayerLineHeight(t) - 1;
    }
    *height = LayerLineHeight(t);
    return t;
}

// Scrolls the rows by as much as y overshoots the left column and pulls y back inside. With a
// height of 200, y = 215 adds 15 to rowScroll and leaves y at 199; y = -30 with rowScroll 10 stops
// at 0. Nothing happens when x is outside the column.
bool ScrollRows(int x, int* y)
{
    LayerPanelData& d = Data();
    int const w = GadgetWidth(kLeftColumn), h = GadgetHeight(kLeftColumn);
    if (x < 0 || x >= w)
        return false;
    if (*y < 0 && d.rowScroll > 0) {
        d.rowScroll = std::max(0, d.rowScroll + *y);
        *y = 0;
    } else if (*y > h) {
        d.rowScroll += *y - h;
        *y = h - 1;
    } else {
        return false;
    }
    TraceVSlider(Req());
    RedrawRows();
    return true;
}

void DragMoveLayer(cDragLayerFonc* drag, int x, int y, int, int)
{
    auto* m = static_cast<cMoveLayer*>(drag);
    // Events at the press point are ignored until the first real movement, so a plain click keeps
    // motions at 0. After that, coming back to the press point counts as well.
    if (x == m->x && y == m->y && m->motions == 0)
        return;
    // ScrollRows may clamp its y, so it gets a copy; DropTarget still sees the raw pointer and can
    // resolve a position beyond the rows.
    int sy = y;
    ScrollRows(x, &sy);
    int o = 0, h = 0;
    cLayer* t = DropTarget(y, &o, &h, 0);
    int shape = 1;
    if (t) {
        // A gap between two rows is marked on both neighbours, mode 1 on the layer below it and
        // mode 2 on the layer above. In a row 30 high, offsets 0 to 4 mean the gap above, 25 and
        // up the gap below, and the middle is a merge onto the layer.
        if (o <= 4) {
            State().dropLayer[0] = t;
            State().dropMode[0] = 1;
            State().dropLayer[1] = PrevLayer(t);
            State().dropMode[1] = 2;
        } else if (o >= h - 5) {
            State().dropLayer[0] = t;
            State().dropMode[0] = 2;
            State().dropLayer[1] = cMultiProject::NextLayer(t);
            State().dropMode[1] = 1;
        } else if (t != m->layer && !t->Locked()) {
            State().dropLayer[0] = t;
            State().dropMode[0] = 3;
            Data().draggedLayer = m->layer;
        } else {
            // The middle of the dragged layer's own row, or of a locked layer, takes no drop, and
            // the pointer shape shows it.
            shape = 12;
        }
    }
    MouseChange(shape);
    if (Req())
        TraceLayers(Req(), 1);
    // The rows have just been drawn with the marks, so they are dropped at once.
    ClearDropMarks();
    ++m->motions;
}

// Sorts the release into three outcomes: the middle of a row is a merge or a click, an edge is a
// move, and outside the left column nothing changes but the display. The mouse shape is put back
// and the drag deleted in each case.
void ReleaseMoveLayer(cDragLayerFonc* drag, int x, int y, int, int)
{
    auto* m = static_cast<cMoveLayer*>(drag);
    cMultiProject* project = Project();
    cLayer* layer = m->layer;
    ClearDropMarks();
    int const w = GadgetWidth(kLeftColumn);
    if (!project || x < 0 || x >= w) {
        RedrawAll();
    } else {
        ScrollRows(x, &y);
        int o = 0, h = 0;
        cLayer* t = DropTarget(y, &o, &h, 2);
        if (t && o >= 6 && o < h - 5) {
            // Two motions are needed before a drop counts as a merge, so a slight slip of the
            // mouse during a click does not open the merge panel.
            if (m->motions >= 2 && t != layer) {
                if (!t->Locked()) {
                    int const mode = OpenLayerMergePanel();
                    // A negative mode means no merge was chosen. The undo group is opened after
                    // this test, so a refusal leaves no empty group.
                    if (mode >= 0) {
                        ULOpenStack();
                        LayerMerge(layer, mode, t);
                        ULCloseStack("Merge Layers");
                    }
                }
            } else if (!m->qualifiers) {
                // A click without qualifiers passes the layer to LPSelectLayer when it is already
                // current, and otherwise makes it current at the same frame.
                if (t == project->mCurrentLayer) {
                    LPSelectLayer(t, 1);
                    if (Req())
                        TraceLayers(Req(), 1);
                } else {
                    LPChangeCurrentLayer(layer, project->CurrentFrame(), 0);
                }
            }
        } else if (t && t != layer) {
            // The destination is given as the layer to go after, so a drop on the top edge of t
            // becomes its previous layer, null above the first row. With rows A, B, C, dragging B
            // to the top edge of C gives B itself, and the next test sees that nothing has to
            // move.
            if (o < 5)
                t = PrevLayer(t);
            if (t != layer) {
                ULOpenStack();
                // A pressed layer that belongs to the selection takes the whole selection along;
                // any other layer moves alone.
                if (ReturnLSel() && layer->mSelected) {
                    LPMoveLayersSelection(t);
                } else {
                    // The undo entry needs the old neighbour, so it must be made before
                    // PURemoveLayer unlinks the layer.
                    MakeUndoPosLayer(layer, PrevLayer(layer), 1);
                    PURemoveLayer(project, layer);
                    PUInsertLayer(project, t, layer);
                }
                ULCloseStack("Move Layers");
            }
        } else if (t == layer && m->motions < 2 && !m->qualifiers) {
            // A press near the edge of the layer's own row that hardly moved is still treated as a
            // click.
            LPChangeCurrentLayer(layer, project->CurrentFrame(), 0);
        }
        RedrawAll();
    }
    MouseChange(m->shape);
    Free<cMoveLayer>(drag);
}

// ---- layer slide

struct cSlideLayer : cDragLayerFonc {
    cLayer* layer = nullptr;
    // offset is the frame offset last shown by the move handler, and the release applies that
    // value. keysLocked records that the key list was locked, so the lock is taken once and given
    // back at release.
    int x = 0, y = 0, start = 0, stop = 0, last = 0, motions = 0, keysLocked = 0, offset = 0;
    // The horizontal scroll at the press, from which the left limit of the auto-scroll is worked
    // out.
    std::int64_t scroll = 0;
};

// Decides whether a slide or stretch acts on the whole layer selection: the pressed layer must be
// part of it. Otherwise the callers work on that layer alone.
bool SlidesSelection(cLayer* layer)
{
    return ReturnLSel() && layer->mSelected;
}

// Offset in whole frames, rounded to the nearest. At 10 pixels per frame, a press at 100 and a
// pointer at 126 give floor(2.6 + 0.5) = 3. The clamp keeps the conversion to an integer defined
// for extreme values.
int SlideOffset(cSlideLayer* s, int x, int qualifiers)
{
    double const raw = std::floor((x - s->x) / Ppf() + 0.5);
    long long d = static_cast<long long>(std::clamp(raw, -2.0e9, 2.0e9));
    // Unless bit 0 is set, no layer may be pushed before frame 0. For a selection the earliest
    // start decides, so the layers keep their spacing: with starts 2 and 8, an offset of -5
    // becomes -2. A start already below 0 sets no limit.
    if (!(qualifiers & 1)) {
        long long start = s->layer->Start();
        if (SlidesSelection(s->layer)) {
            cMultiProject* project = Project();
            for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
                if (l->mSelected && !l->Locked())
                    start = std::min<long long>(start, l->Start());
        }
        if (start >= 0)
            d = std::max(d, -start);
    }
    return static_cast<int>(d);
}

void DragSlideLayer(cDragLayerFonc* drag, int x, int, int, int qualifiers)
{
    auto* s = static_cast<cSlideLayer*>(drag);
    int const d = SlideOffset(s, x, qualifiers);
    s->last = s->offset = d;
    ++s->motions;
    int const shift = AutoScroll(x);
    if (!(qualifiers & 1) && shift) {
        // The limit keeps the view from running away to the left.
        std::int64_t const floor = std::min<std::int64_t>(s->scroll, -20);
        if (Data().axisScroll < floor) {
            s->x += static_cast<int>(floor - Data().axisScroll);
            Data().axisScroll = floor;
        }
    }
    s->x += shift;
    cMultiProject* project = Project();
    KeyList* list = Filter16_GetKeyList();
    bool const selection = SlidesSelection(s->layer);
    // The keys follow a sliding selection or the current layer when it slides alone; bit 1 leaves
    // them where they are.
    bool const keys = !(qualifiers & 2) && list && (selection || (project && s->layer == project->mCurrentLayer));
    if (keys) {
        // The lock is taken at the first move that touches the keys and held until release, which
        // spares a refresh for each preview.
        if (!s->keysLocked) {
            list->ops.lockrefresh(list);
            s->keysLocked = 1;
        }
        // d counts from the press, not from the last event. The keys are shifted for the draw and
        // put back after it, otherwise successive previews would add up.
        list->ops.moveparams(list, 0, d);
    }
    AfficheSlideSelection(d, selection ? nullptr : s->layer);
    if (keys)
        list->ops.moveparams(list, 0, -d);
}

void ReleaseSlideLayer(cDragLayerFonc* drag, int x, int, int, int qualifiers)
{
    auto* s = static_cast<cSlideLayer*>(drag);
    cMultiProject* project = Project();
    KeyList* list = Filter16_GetKeyList();
    // The keys get the offset that was last previewed, still under the lock, before the layers
    // themselves are slid.
    if (s->keysLocked && list && !(qualifiers & 2))
        list->ops.moveparams(list, 0, s->offset);
    if (ScrollHLayer(x) && Req())
        TraceTimeButton(Req());
    // A drag that ends where it began changes no layer; it redraws the rows and reports the
    // current image again.
    if (s->offset == 0) {
        RedrawRows();
        if (project)
            Filter16_ImageChange(project->CurrentFrame());
    } else {
        LPSlideSelection(s->offset, SlidesSelection(s->layer) ? nullptr : s->layer);
    }
    // Unlocking comes after the layers have moved, so the refresh it releases sees keys and layers
    // at their new places.
    if (s->keysLocked && list)
        list->ops.unlockrefresh(list);
    // A press with no move event at all is a click, and clears the selection.
    if (!s->motions)
        LPInitSelection(kSelNone);
    Free<cSlideLayer>(drag);
}

// ---- layer stretch

struct cStretchLayer : cDragLayerFonc {
    cLayer* layer = nullptr;
    int x = 0, y = 0, start = 0, stop = 0, side = 1;
};

// Truncates toward zero, unlike the rounding of a slide: at 10 pixels per frame, up to 9 pixels
// either way give 0, so a small slip leaves the range alone.
int StretchDelta(cStretchLayer* s, int x)
{
    double const d = std::trunc((x - s->x) / Ppf());
    return static_cast<int>(std::clamp(d, -2.0e9, 2.0e9));
}

void NewRange(cLayer* l, int side, int d, int* start, int* stop)
{
    *start = l->Start();
    *stop = l->Stop();
    // Side 1 moves the start, any other side the stop, and neither passes the other end, so at
    // least one image remains. For a layer 10..20, side 1 with d = 15 gives 20..20, and the other
    // side with d = -15 gives 10..10. The sums are made in long long to avoid overflow.
    if (side == 1)
        *start = static_cast<int>(std::min<long long>(l->Stop(), static_cast<long long>(l->Start()) + d));
    else
        *stop = static_cast<int>(std::max<long long>(static_cast<long long>(l->Stop()) + d, l->Start()));
}

void DragStretchLayer(cDragLayerFonc* drag, int x, int, int, int)
{
    auto* s = static_cast<cStretchLayer*>(drag);
    int const d = StretchDelta(s, x);
    int start, stop;
    NewRange(s->layer, s->side, d, &start, &stop);
    LayerPanelData& data = Data();
    // The markers are switched on for this draw and off again at the end. The right one stands at
    // stop + 1, the far edge of the last image.
    data.markerFlags = 3;
    data.markerA = static_cast<int>(std::clamp<std::int64_t>(FrameX(start), INT_MIN, INT_MAX));
    data.markerB = static_cast<int>(std::clamp<std::int64_t>(FrameX(static_cast<double>(stop) + 1.0), INT_MIN, INT_MAX));
    // The name shows the range the drag asks for.
    SetPannelName(s->layer, start, stop);
    // Holding x within 20 pixels of the time area bounds what the auto-scroll is given, however
    // far the pointer has gone.
    s->x += AutoScroll(std::clamp(x, -20, GadgetWidth(kTimeLines) + 20));
    AfficheStretchSelection(d, SlidesSelection(s->layer) ? nullptr : s->layer, s->side, 1);
    data.markerFlags = 0;
}

void ReleaseStretchLayer(cDragLayerFonc* drag, int x, int, int, int)
{
    auto* s = static_cast<cStretchLayer*>(drag);
    cMultiProject* project = Project();
    int const d = StretchDelta(s, x);
    AfficheStretchSelection(d, SlidesSelection(s->layer) ? nullptr : s->layer, s->side, 1);
    // The layers are gathered first and locked ones left out, so the checks and the stretching
    // below work on the same list.
    std::vector<cLayer*> layers;
    if (SlidesSelection(s->layer)) {
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            if (l->mSelected && !l->Locked())
                layers.push_back(l);
    } else if (!s->layer->Locked()) {
        layers.push_back(s->layer);
    }
    bool change = false, anim = false;
    long long total = 0;
    // The layers take their new ranges all or none: one past the frames a project
    // holds refuses the stretch, said once.
    cFrameSpan span;
    for (cLayer* l : layers) {
        int start, stop;
        NewRange(l, s->side, d, &start, &stop);
        change = change || start != l->Start() || stop != l->Stop();
        anim = anim || l->mType == kLayerAnimation;
        // The work is measured in images: an animation layer counts its new length, any other
        // layer counts 1. An animation stretched to 10..19 adds 10.
        total += l->mType == kLayerAnimation ? static_cast<long long>(stop) - start + 1 : 1;
        span.Add(start, stop);
    }
    if (change && !span.Allowed())
        change = false;
    ULOpenStack();
    if (change) {
        // Method 0 stands unless an animation layer is involved, in which case the panel asks. A
        // negative answer skips the stretch.
        int method = 0;
        int shape = -1;
        // The panel is told whether the range shrinks: moving the start right or the stop left
        // passes 1, and other moves pass 0. Without animation layers there is no question, just a
        // busy pointer.
        if (!anim)
            shape = nWorkGauge::PushBusy();
        else
            method = OpenLayerStretchPanel(s->side == 1 ? (d > 0 ? 1 : 0) : (d < 0 ? 1 : 0));
        if (method >= 0) {
            bool const gauge = anim && method == 0;
            if (gauge)
                WorkOn(GetLocalString(25166));
            long long done = 0;
            int const all = static_cast<int>(std::min<long long>(total, INT_MAX));
            for (cLayer* l : layers) {
                int start, stop;
                NewRange(l, s->side, d, &start, &stop);
                // A limited offset can leave a layer's range as it was; such a layer is skipped.
                if (start == l->Start() && stop == l->Stop())
                    continue;
                int const ok = PUStretchLayerEx(l, method, start, stop, static_cast<int>(std::min<long long>(done, INT_MAX)), all);
                if (Req())
                    TraceLayerTimeLine(Req(), l);
                done += l->mType == kLayerAnimation ? static_cast<long long>(stop) - start + 1 : 1;
                if (gauge)
                    TraceWork(static_cast<int>(std::min<long long>(done, INT_MAX)), all);
                // A failed layer ends the loop. Nothing is rolled back here, and the layers
                // handled before it stay in the same undo group.
                if (!ok)
                    break;
            }
            if (gauge)
                WorkOff();
        }
        // shape keeps its -1 when PushBusy was not called, so the busy pointer is popped just when
        // it was pushed.
        if (shape >= 0)
            nWorkGauge::PopBusy(shape);
    }
    ULCloseStack("Stretch Layer");
    SetPannelName(nullptr);
    RedrawRows();
    PUGenerateDisplay(1);
    Free<cStretchLayer>(drag);
}

// ---- image selection

struct cSelectImages : cDragLayerFonc {
    cLayer* layer = nullptr;
    int x = 0, qualifiers = 0;
};

// The frame under x and the selection's state; scrolls when move is set.
int SelectFrame(cSelectImages* s, int x, bool scroll)
{
    cMultiProject* project = Project();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (!layer)
        return 0;
    double const p = Ppf();
    double const scrollPx = static_cast<double>(Data().axisScroll);
    double const pos = (x + scrollPx) / p;
    long long f = static_cast<long long>(std::clamp(std::floor(pos), -4.0e9, 4.0e9));
    int sx = x;
    // Outside the layer the frame is held at the nearer end and the auto-scroll gets a point 10
    // pixels past that end, not the real pointer. With 10 pixels per frame, Stop 49 and a scroll
    // of 200, that is 500 - 200 + 10 = 310. The view thus need not scroll far beyond the layer.
    if (f > layer->Stop()) {
        f = layer->Stop();
        sx = static_cast<int>(std::trunc((layer->Stop() + 1.0) * p) - scrollPx + 10);
    } else if (f < layer->Start()) {
        f = layer->Start();
        sx = static_cast<int>(std::trunc(layer->Start() * p) - scrollPx - 10);
    }
    cState& st = State();
    st.iSelStop = static_cast<int>(f);
    // Inside the start frame a range counts only after half a frame of movement, so a click
    // selects nothing. At 10 pixels per frame with no scroll, a press at 102 dragged to 105 moves
    // 0.3 and gives 0; dragged to 108 it moves 0.6 and gives 1.
    if (f == st.iSelStart)
        st.iSel = std::fabs(pos - (s->x + scrollPx) / p) >= 0.5 ? 1 : 0;
    else
        st.iSel = 1;
    if (scroll)
        s->x += AutoScroll(sx);
    return static_cast<int>(f);
}

void DragSelImLayer(cDragLayerFonc* drag, int x, int, int, int)
{
    auto* s = static_cast<cSelectImages*>(drag);
    cMultiProject* project = Project();
    int const f = SelectFrame(s, x, true);
    if (!project || !project->mCurrentLayer)
        return;
    int const lo = std::min(State().iSelStart, State().iSelStop), hi = std::max(State().iSelStart, State().iSelStop);
    // The selection can be dragged either way, hence the ordering. FirstFrame is added for the
    // displayed numbers alone; the state keeps frames without it.
    SetPannelNamePos(project->mCurrentLayer, lo + project->FirstFrame(), hi + project->FirstFrame());
    if (Req()) {
        // The project owns its icon block.
        TraceLayerLine(Req(), project->mCurrentLayer, 4, PUGetLayerIcon(project, project->mCurrentLayer, f));
        TraceLayerTimeLine(Req(), project->mCurrentLayer);
    }
}

// The final frame is taken without scrolling, so the view does not jump as the button goes up.
void ReleaseSelImLayer(cDragLayerFonc* drag, int x, int, int, int)
{
    auto* s = static_cast<cSelectImages*>(drag);
    cMultiProject* project = Project();
    if (project && project->mCurrentLayer) {
        int const f = SelectFrame(s, x, false);
        if (f == project->CurrentFrame()) {
            if (Req()) {
                TraceLayerTimeLine(Req(), project->mCurrentLayer);
                TraceLayerLine(Req(), project->mCurrentLayer, 4, nullptr);
            }
        } else {
            // Changing the current image with both extend bits set can alter the selection, so the
            // dragged range is saved first and written back afterwards.
            int const start = State().iSelStart, stop = State().iSelStop, sel = State().iSel;
            LPChangeCurrentLayer(project->mCurrentLayer, f, 3);
            State().iSelStart = start;
            State().iSelStop = stop;
            State().iSel = sel;
        }
        SetPannelName(nullptr);
        if (project->mRemote)
            project->mRemote->AllChanged();
    }
    Free<cSelectImages>(drag);
}

// ---- keys

void Trouvemaxdist(KeyList* list, int param, double* left, double* right)
{
    // Narrows left and right to the smallest gap between a selected key and an unselected
    // neighbour. Keys at 10, 20 and 24 with just 20 selected give left 10 and right 4. A selected
    // neighbour moves along and sets no limit. Values already smaller are kept, so calls for
    // several parameters combine.
    int const count = list->ops.getnumkeys(list, param);
    if (count <= 0 || !list->ops.isselkeys(list, param))
        return;
    for (int i = 0; i < count; ++i) {
        if (!list->ops.getselkey(list, param, i))
            continue;
        double const pos = list->ops.getkeypos(list, param, i);
        if (i > 0 && !list->ops.getselkey(list, param, i - 1))
            *left = std::min(*left, pos - list->ops.getkeypos(list, param, i - 1));
        if (i + 1 < count && !list->ops.getselkey(list, param, i + 1))
            *right = std::min(*right, list->ops.getkeypos(list, param, i + 1) - pos);
    }
}

struct cMoveKeys : cDragLayerFonc {
    int x = 0, y = 0, motions = 0, rowParam = 0, keyParam = 0, index = 0, ctrl = 0;
};

// A ctrl held since the press must not count as a drag qualifier. While it stays down this returns
// 0; once bit 1 is seen released, the flag is cleared and the real qualifiers apply, so pressing
// ctrl again takes effect.
int KeyQualifiers(cMoveKeys* m, int qualifiers)
{
    if (m->ctrl) {
        if (qualifiers & 2)
            return 0;
        m->ctrl = 0;
    }
    return qualifiers;
}

void DragMoveKeys(cDragLayerFonc* drag, int x, int, int, int qualifiers)
{
    auto* m = static_cast<cMoveKeys*>(drag);
    KeyList* list = Filter16_GetKeyList();
    if (!list || (x == m->x && m->motions == 0))
        return;
    // The lock is taken at the first movement. The release unlocks on the same condition, motions
    // being non-zero, which keeps the pair balanced.
    if (m->motions == 0)
        list->ops.lockrefresh(list);
    ++m->motions;
    int const shift = AutoScroll(x);
    m->x += shift;
    int const q = KeyQualifiers(m, qualifiers);
    // a is the offset really applied, after the limits and truncation in movekeysel. Both the
    // title and the step back depend on it, not on the pointer's offset.
    double const a = movekeysel((x - m->x) / Ppf(), q, m->rowParam);
    cMultiProject* project = Project();
    if (Req() && project) {
        if (shift)
            RedrawRows();
        else if (project->mCurrentLayer)
            TraceLayerTimeLine(Req(), project->mCurrentLayer);
        cWString title = FaitProjectTitreString();
        double const whole = std::floor(a);
        title += TimeCode(static_cast<int>(std::clamp(whole, -2.0e9, 2.0e9)));
        // The title shows whole frames as a time code and the rest as a fraction: 2.5 gives the
        // code for 2 and " (0.50)". Since floor is used, -1.25 splits into -2 and 0.75.
        double const fraction = a - whole;
        if (fraction > 0) {
            char text[32];
            std::snprintf(text, sizeof text, " (%.2f)", fraction);
            title += cWString(text, cWString::eDefault);
        }
        AIRenameReq(Req(), title);
    }
    // Takes the preview back. The same q is needed, because without bit 1 a fractional offset
    // would be truncated on the way back and the keys would drift.
    movekeysel(-a, q, m->rowParam);
}

void ReleaseMoveKeys(cDragLayerFonc* drag, int x, int, int, int qualifiers)
{
    auto* m = static_cast<cMoveKeys*>(drag);
    KeyList* list = Filter16_GetKeyList();
    cMultiProject* project = Project();
    if (list && m->motions) {
        double const d = (x - m->x) / Ppf();
        if (d != 0)
            movekeysel(d, m->ctrl ? 0 : qualifiers, m->rowParam);
        list->ops.unlockrefresh(list);
        // When a key was pressed, the list's position moves to it. The index still fits after the
        // move, because movekeysel does not let a selected key pass an unselected one.
        if (d != 0 && m->keyParam)
            list->ops.changepos(list, list->ops.getkeypos(list, m->keyParam, m->index), 1);
    }
    Free<cMoveKeys>(drag);
    SetPannelName(nullptr);
    if (project)
        Filter16_ImageChange(project->CurrentFrame());
}

struct cStretchKeys : cDragLayerFonc {
    int parameter = 0, x = 0, side = 0;
    // anchor is the key position that stays put, moving the end being dragged, both as they were
    // at the press.
    double anchor = 0, moving = 0;
    KeyList* list = nullptr;
    int motions = 0;
    // The factor last previewed. The release applies it and does not look at its own x.
    double factor = 1.0;
};

void DragStretchKeys(cDragLayerFonc* drag, int x, int, int, int)
{
    auto* s = static_cast<cStretchKeys*>(drag);
    double const d = std::floor((x - s->x) / Ppf() + 0.5);
    ++s->motions;
    s->x += AutoScroll(x);
    double const n = s->moving + d;
    // The factor is the new distance from the anchor over the old one. With anchor 10 and moving
    // 30, dragging by 5 gives 25 / 20 = 1.25. The distance is held at one frame or more, so the
    // keys cannot collapse or flip and the factor stays above 0.
    double factor;
    if (s->anchor > s->moving)
        factor = (n >= s->anchor - 1 ? 1 : s->anchor - n) / (s->anchor - s->moving);
    else
        factor = (n <= s->anchor + 1 ? 1 : n - s->anchor) / (s->moving - s->anchor);
    s->factor = factor;
    s->list->ops.stretchparam(s->list, s->parameter, s->anchor, factor);
    cMultiProject* project = Project();
    if (Req() && project && project->mCurrentLayer)
        TraceLayerTimeLine(Req(), project->mCurrentLayer);
    SetPannelNameKey(s->list, s->parameter, 0);
    // Scaling by the inverse about the same anchor undoes the preview; this relies on the factor
    // not being 0.
    s->list->ops.stretchparam(s->list, s->parameter, s->anchor, 1.0 / factor);
}

void ReleaseStretchKeys(cDragLayerFonc* drag, int, int, int, int)
{
    auto* s = static_cast<cStretchKeys*>(drag);
    cMultiProject* project = Project();
    if (s->motions) {
        s->list->ops.stretchparam(s->list, s->parameter, s->anchor, s->factor);
        if (Req() && project && project->mCurrentLayer)
            TraceLayerTimeLine(Req(), project->mCurrentLayer);
        s->list->ops.changepos(s->list, s->list->pos, 1);
    }
    // Done even when nothing moved, because InitStretchKeys took the lock before the first event.
    s->list->ops.unlockrefresh(s->list);
    Free<cStretchKeys>(drag);
    if (project)
        Filter16_ImageChange(project->CurrentFrame());
}

struct cSlideKeys : cDragLayerFonc {
    cLayer* layer = nullptr;
    int x = 0, y = 0, bandStart = 0, bandEnd = 0, parameter = 0;
};

// Earliest key of one parameter, or over the non-empty parameters when parameter is 0. With no
// keys the latter gives 1e300, which no drag can push below 0. Enumeration ends at the first id of
// 0.
double FirstKey(KeyList* list, int parameter)
{
    if (parameter)
        return list->ops.getfirstkeypos(list, parameter);
    double first = 1e300;
    for (int n = 0;; ++n) {
        int const id = list->ops.enumparams(list, n);
        if (!id)
            break;
        if (list->ops.isempty(list, id) == 0)
            first = std::min(first, list->ops.getfirstkeypos(list, id));
    }
    return first;
}

// Whole frames unless bit 1 is set, and no key before 0 unless bit 0 is set. With the first key at
// 3, an offset of -5 becomes -3. Keys that already start below 0 are not limited.
double KeySlideOffset(cSlideKeys* s, KeyList* list, int x, int qualifiers)
{
    double d = (x - s->x) / Ppf();
    if (!(qualifiers & 2))
        d = std::trunc(d);
    if (!(qualifiers & 1)) {
        double const first = FirstKey(list, s->parameter);
        if (first >= 0 && first + d < 0)
            d = -first;
    }
    return d;
}

void DragSlideKeys(cDragLayerFonc* drag, int x, int, int, int qualifiers)
{
    auto* s = static_cast<cSlideKeys*>(drag);
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return;
    double const d = KeySlideOffset(s, list, x, qualifiers);
    list->ops.moveparams(list, s->parameter, d);
    // Scrolling while the keys are shifted means that the redraw it triggers shows them in place,
    // so the line is drawn separately just when no scroll took place.
    int const shift = AutoScroll(x);
    s->x += shift;
    if (!shift && Req())
        TraceLayerTimeLine(Req(), s->layer);
    SetPannelNameKey(list, s->parameter, 0);
    // The keys must be back before the next event, because KeySlideOffset reads the first key from
    // the list itself.
    list->ops.moveparams(list, s->parameter, -d);
}

void ReleaseSlideKeys(cDragLayerFonc* drag, int x, int, int, int qualifiers)
{
    auto* s = static_cast<cSlideKeys*>(drag);
    KeyList* list = Filter16_GetKeyList();
    cMultiProject* project = Project();
    if (list) {
        list->ops.moveparams(list, s->parameter, KeySlideOffset(s, list, x, qualifiers));
        if (Req())
            TraceLayerTimeLine(Req(), s->layer);
        list->ops.unlockrefresh(list);
    }
    Free<cSlideKeys>(drag);
    SetPannelName(nullptr);
    if (project)
        Filter16_ImageChange(project->CurrentFrame());
}

// ---- sound, opacity, scrub, pan and zoom

struct cMoveAudio : cDragLayerFonc {
    int x = 0, y = 0;
};

// The sound's shift in seconds. The scroll is in both terms and cancels out, leaving the pixel
// distance: 50 pixels at 10 per frame and 25 frames a second give 5 / 25 = 0.2. A missing or
// non-positive rate counts as 25.
double AudioOffset(cMoveAudio* m, int x)
{
    cMultiProject* project = Project();
    double const rate = project && project->mFrameRate > 0 ? project->mFrameRate : 25.0;
    double const scroll = static_cast<double>(Data().axisScroll);
    return ((x + scroll) / Ppf() - (m->x + scroll) / Ppf()) / rate;
}

void DragMoveAudio(cDragLayerFonc* drag, int x, int, int, int)
{
    cMultiProject* project = Project();
    if (!project)
        return;
    double const t = AudioOffset(static_cast<cMoveAudio*>(drag), x);
    // The new start is in place just while the sound line is drawn; the sound's own offset is then
    // set from the restored value.
    project->mSoundStart += t;
    if (Req())
        TraceSoundLine(Req());
    project->mSoundStart -= t;
    if (project->mSound)
        project->mSound->offset = project->mSoundStart;
}

void ReleaseMoveAudio(cDragLayerFonc* drag, int x, int, int, int)
{
    cMultiProject* project = Project();
    if (project) {
        double const t = AudioOffset(static_cast<cMoveAudio*>(drag), x);
        ULOpenStack();
        // The undo entry takes the old start, so it must come before the addition.
        MakeUndoMoveAudio(project, project->mSoundStart);
        project->mSoundStart += t;
        if (project->mSound)
            project->mSound->offset = project->mSoundStart;
        ULCloseStack("move audio");
        PURedrawInterface(false);
    }
    Free<cMoveAudio>(drag);
}

struct cOpacity : cDragLayerFonc {
    cLayer* layer = nullptr;
};

// Serves as both move and release handler, so the last pointer position is applied as well. It
// keeps no press point: x alone determines the value.
void DragOpacity(cDragLayerFonc* drag, int x, int, int, int)
{
    cLayer* layer = static_cast<cOpacity*>(drag)->layer;
    cMultiProject* project = Project();
    if (!layer || !project)
        return;
    // The slider spans 100 pixels from x = 150, so x = 175 gives 0.25, or 63 on the 0..255 scale;
    // positions beyond either end are held at 0 or 1.
    double const v = std::clamp((x - 150) / 100.0, 0.0, 1.0);
    // Leaves early when the pressed layer already has this density, which avoids a full redraw for
    // each small movement.
    if (layer->mDensity == static_cast<int>(v * 255))
        return;
    if (ReturnLSel() && layer->mSelected) {
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            if (l->mSelected && !l->Locked())
                PUSetLayerDensity(l, v);
    } else {
        PUSetLayerDensity(layer, v);
    }
    RedrawAll();
}

void DragScrubb(cDragLayerFonc*, int x, int, int, int)
{
    cMultiProject* project = Project();
    if (!project || !project->mRemote)
        return;
    double const at = (x + static_cast<double>(Data().axisScroll)) / Ppf();
    // With mCurrentField set, positions count two per frame: 10.6 frames becomes 21 instead of 10.
    double const pos = std::floor(project->mCurrentField ? 2 * at : at);
    project->mRemote->ScrubbMove(static_cast<int>(std::clamp(pos, -2.0e9, 2.0e9)));
}

void ReleaseScrubb(cDragLayerFonc*, int x, int, int buttons, int)
{
    cMultiProject* project = Project();
    if (!project || !project->mRemote)
        return;
    double const at = (x + static_cast<double>(Data().axisScroll)) / Ppf();
    double const pos = std::floor(project->mCurrentField ? 2 * at : at);
    // With buttons equal to 2 the scrub is released at scrubStart instead of under the pointer.
    // The drag is a static object, so nothing is freed.
    project->mRemote->ScrubbRelease(buttons == 2 ? State().scrubStart
                                                 : static_cast<int>(std::clamp(pos, -2.0e9, 2.0e9)));
}

struct cPan : cDragLayerFonc {
    int x = 0, y = 0, rowScroll = 0, width = 0, height = 0, total = 0;
    std::int64_t scroll = 0, lowest = 0, highest = 0;
};

void MoveLineLayer(cDragLayerFonc* drag, int x, int y, int, int)
{
    auto* p = static_cast<cPan*>(drag);
    LayerPanelData& d = Data();
    // Both scrolls are worked out from the values at the press, so repeated events do not add up,
    // and calling this again at release is harmless.
    d.axisScroll = std::clamp<std::int64_t>(p->scroll + p->x - x, p->lowest, p->highest);
    // The outer max wins when the rows are shorter than the area: a total of 100 in a height of
    // 300 gives a limit of -200, and the scroll becomes 0.
    d.rowScroll = std::max(std::min(p->rowScroll + p->y - y, p->total - p->height), 0);
    PURedrawInterface(false);
}

struct cAxisZoom : cDragLayerFonc {
    int x = 0, width = 0;
    // frame is the time position under the pointer at the press; left and right are the frames
    // visible on either side of it.
    double frame = 0, ratio = 1, left = 0, right = 0;
};

void StretchLineLayer(cDragLayerFonc* drag, int x, int, int, int)
{
    auto* z = static_cast<cAxisZoom*>(drag);
    // Each pixel changes the visible span by 0.5 percent of its size at the press: 100 pixels to
    // the left give k = 1.5, half as many frames again. Scaling both sides about frame keeps that
    // frame under the press point.
    double const k = 1 + 0.005 * (z->x - x);
    double const left = z->frame - k * z->left, right = z->frame + k * z->right;
    double const ratio = z->width / (kFrameWidth * (right - left) + 1);
    // A ratio out of range is refused rather than clamped, so the last good view stays. Written as
    // a negated test, it also refuses a value that is not a number.
    if (!(ratio > kMinRatio && ratio <= 1.0))
        return;
    LayerPanelData& d = Data();
    d.ratio = ratio;
    d.axisScroll = static_cast<std::int64_t>(std::clamp(std::floor(left * kFrameWidth * ratio), -4e18, 4e18));
    PURedrawInterface(false);
}

} // namespace

// Moves the selected keys of one parameter, or of all when parameter is 0, and returns the offset
// really used, 0 if nothing moved. Callers depend on that result to undo a preview.
double movekeysel(double offset, int qualifiers, int parameter)
{
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return 0;
    double left = 2147483647.0, right = 2147483647.0;
    if (parameter) {
        Trouvemaxdist(list, parameter, &left, &right);
    } else {
        // The parameters move together, so the tightest gap found in any of them limits the whole
        // move.
        for (int n = 0;; ++n) {
            int const id = list->ops.enumparams(list, n);
            if (!id)
                break;
            Trouvemaxdist(list, id, &left, &right);
        }
    }
    // The small margin keeps a moved key from landing exactly on its unselected neighbour.
    left -= 0.0001;
    right -= 0.0001;
    if (offset < 0 && offset < -left)
        offset = -left;
    if (offset > 0 && offset > right)
        offset = right;
    // Truncation follows the limiting and goes toward zero, so the result stays within the gap.
    // With a gap of 4, an offset of 6 is cut to 3.9999 and then to 3; with bit 1 it stays 3.9999.
    if (!(qualifiers & 2))
        offset = std::trunc(offset);
    if (offset == 0)
        return 0;
    list->ops.moveselection(list, parameter, offset);
    return offset;
}

cDragLayerFonc* InitLayerMoveDrag(cLayer* layer, int position, int x, int y, int qualifiers, int shape)
{
    auto* m = Make<cMoveLayer>();
    m->move = DragMoveLayer;
    m->release = ReleaseMoveLayer;
    m->layer = layer;
    m->position = position;
    m->x = x;
    m->y = y;
    m->qualifiers = qualifiers;
    m->shape = shape;
    return m;
}

// The layer must not be null, since its range is read here.
cDragLayerFonc* InitSlideDrag(cLayer* layer, int x, int y)
{
    auto* s = Make<cSlideLayer>();
    s->move = DragSlideLayer;
    s->release = ReleaseSlideLayer;
    s->layer = layer;
    s->x = x;
    s->y = y;
    s->start = layer->Start();
    s->stop = layer->Stop();
    s->scroll = Data().axisScroll;
    return s;
}

// side 1 drags the start of the layer and any other value its stop, as NewRange reads it.
cDragLayerFonc* InitStretchDrag(cLayer* layer, int x, int y, int side)
{
    auto* s = Make<cStretchLayer>();
    s->move = DragStretchLayer;
    s->release = ReleaseStretchLayer;
    s->layer = layer;
    s->x = x;
    s->y = y;
    s->start = layer->Start();
    s->stop = layer->Stop();
    s->side = side;
    return s;
}

cDragLayerFonc* InitImageSelectDrag(cLayer* layer, int x, int qualifiers)
{
    auto* s = Make<cSelectImages>();
    s->move = DragSelImLayer;
    s->release = ReleaseSelImLayer;
    s->layer = layer;
    s->x = x;
    s->qualifiers = qualifiers;
    return s;
}

cDragLayerFonc* InitKeyMoveDrag(int x, int y, int rowParam, int keyParam, int index, int ctrl)
{
    auto* m = Make<cMoveKeys>();
    m->move = DragMoveKeys;
    m->release = ReleaseMoveKeys;
    m->x = x;
    m->y = y;
    m->rowParam = rowParam;
    m->keyParam = keyParam;
    m->index = index;
    m->ctrl = ctrl;
    return m;
}

// Prepares scaling the keys of one parameter, or of all for 0, and returns null when there is
// nothing to stretch. The selection is cleared even if a later test then returns null.
cDragLayerFonc* InitStretchKeys(int side, int parameter, int x)
{
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return nullptr;
    LPInitSelection(kSelNone);
    double first = 1e300, last = -1e300;
    if (parameter) {
        if (list->ops.getnumkeys(list, parameter) <= 0)
            return nullptr;
        first = list->ops.getfirstkeypos(list, parameter);
        last = list->ops.getlastkeypos(list, parameter);
    } else {
        for (int n = 0;; ++n) {
            int const id = list->ops.enumparams(list, n);
            if (!id)
                break;
            if (list->ops.isempty(list, id) != 0)
                continue;
            first = std::min(first, list->ops.getfirstkeypos(list, id));
            last = std::max(last, list->ops.getlastkeypos(list, id));
        }
    }
    // Side 1 drags the last key and holds the first; any other side does the reverse.
    double const moving = side == 1 ? last : first, anchor = side == 1 ? first : last;
    // With no keys found, first stays 1e300 and last -1e300, and the comparison fails. Keys at a
    // single position have no extent, and the factor would divide by 0.
    if (!(first <= last) || anchor == moving)
        return nullptr;
    auto* s = Make<cStretchKeys>();
    s->move = DragStretchKeys;
    s->release = ReleaseStretchKeys;
    s->parameter = parameter;
    s->x = x;
    s->side = side;
    s->anchor = anchor;
    s->moving = moving;
    s->list = list;
    // Held for the whole drag; ReleaseStretchKeys gives it back.
    list->ops.lockrefresh(list);
    return s;
}

cDragLayerFonc* InitKeySlideDrag(cLayer* layer, int x, int y, int parameter, int bandStart, int bandEnd)
{
    auto* s = Make<cSlideKeys>();
    s->move = DragSlideKeys;
    s->release = ReleaseSlideKeys;
    s->layer = layer;
    s->x = x;
    s->y = y;
    s->parameter = parameter;
    s->bandStart = bandStart;
    s->bandEnd = bandEnd;
    return s;
}

cDragLayerFonc* InitScrubDrag(int)
{
    // One shared object is enough, as the handlers take what they need from the pointer, the
    // project and the panel state. It must not be deleted.
    static cDragLayerFonc scrub;
    scrub.move = DragScrubb;
    scrub.release = ReleaseScrubb;
    return &scrub;
}

cDragLayerFonc* InitOpacityDrag(cLayer* layer, bool collapsed)
{
    // Two static drags, one for each form of the row, so setting up one leaves the layer stored in
    // the other alone.
    static cOpacity expanded, folded;
    cOpacity& o = collapsed ? folded : expanded;
    o.move = DragOpacity;
    o.release = DragOpacity;
    o.layer = layer;
    return &o;
}

cDragLayerFonc* InitPanDrag(int x, int y)
{
    static cPan pan;
    cMultiProject* project = Project();
    LayerPanelData& d = Data();
    pan.move = pan.release = MoveLineLayer;
    pan.x = x;
    pan.y = y;
    pan.scroll = d.axisScroll;
    pan.rowScroll = d.rowScroll;
    pan.width = GadgetWidth(kTimeLines);
    pan.height = GadgetHeight(kTimeLines);
    pan.total = LayerLineTop(nullptr) + 5;
    // Starting from 0 keeps frame 0 within reach even when the layers lie entirely to one side of
    // it. The stop gets 1 added to include the last image's full width.
    long long lo = 0, hi = 0;
    for (cLayer* l = project ? project->FirstLayer() : nullptr; l; l = cMultiProject::NextLayer(l)) {
        lo = std::min<long long>(lo, l->Start());
        hi = std::max<long long>(hi, static_cast<long long>(l->Stop()) + 1);
    }
    double const p = Ppf();
    // The bounds leave 25 pixels of margin around the layers and are widened to the present
    // scroll, so the first move cannot make the view jump. With 10 pixels per frame, a width of
    // 800 and layers over 0..99, they are -825 and 1025.
    pan.lowest = std::min<std::int64_t>(d.axisScroll, static_cast<std::int64_t>(std::trunc(lo * p - pan.width - 25)));
    pan.highest = std::max<std::int64_t>(d.axisScroll, static_cast<std::int64_t>(std::trunc(hi * p + 25)));
    return &pan;
}

cDragLayerFonc* InitAxisZoomDrag(int x, int)
{
    static cAxisZoom zoom;
    zoom.move = zoom.release = StretchLineLayer;
    double const p = Ppf();
    zoom.x = x;
    // Fixes the frame under the pointer and the frames to each side in the scale at the press, so
    // later moves compute from these and not from the zoom they have already changed.
    zoom.frame = (x + static_cast<double>(Data().axisScroll)) / p;
    zoom.ratio = Data().ratio;
    zoom.width = GadgetWidth(kTimeLines);
    zoom.left = x / p;
    zoom.right = (zoom.width - x) / p;
    return &zoom;
}

cDragLayerFonc* InitSoundMoveDrag(int x, int y)
{
    auto* m = Make<cMoveAudio>();
    m->move = DragMoveAudio;
    m->release = ReleaseMoveAudio;
    m->x = x;
    m->y = y;
    return m;
}

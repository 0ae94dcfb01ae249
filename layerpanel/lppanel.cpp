/*
 * Runs the layer panel window: one handler turns requester messages into scrolling, zooming,
 * menus, drags and frame changes, and one builder lays out the controls. The window's place, size
 * and open requester live in State(), while scroll positions, zoom ratio and the sound strip's
 * state live in the panel data. A press on the time bar, the left column, the time lines or the
 * sound line may yield a drag object, kept in sgDrag; track messages feed it and the button's
 * release ends it. The layout is computed from the stored window size, so a new size must be
 * stored, and the old buttons removed, before OpenLayerButton runs.
 */
#include "layerpanel/lppanel.h"

#include "core/functor.h"
#include "core/localstring.h"
#include "layerpanel/layerpanelhooks.h"
#include "layerpanel/lpclick.h"
#include "layerpanel/lpcommands.h"
#include "layerpanel/lpdrag.h"
#include "layerpanel/lpleftcolumn.h"
#include "layerpanel/lpmenus.h"
#include "layerpanel/lppreview.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lptimelines.h"
#include "layerpanel/paneldata.h"
#include "layerpanel/timecode.h"
#include "platform/mousechange.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/gadgetsenders.h"
#include "requester/hreq.h"
#include "requester/pickcolor.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/textfilters.h"
#include "requester/reqwheel.h"

#include <algorithm>
#include <cmath>

using namespace nLayerPanel;

namespace {

// Button ids have to stay below 1000: a rebuild removes ids 0 to 999, and a button above that
// would survive it. 41 and 42 are also written as plain numbers in the two colour callbacks at the
// end.
enum {
    kBGMode = 40, kBG1 = 41, kBG2 = 42, kNewLayerMenu = 70, kMergeMenu = 72, kDisplayMode = 73, kStencilMenu = 74,
    kFrame = 151, kFitMenu = 170, kZoom = 172, kFrameMode = 190, kLeft = 32, kRight = 33, kUp = 35, kDown = 36
};
// The smallest window the layout works with. At 122 high with the sound strip open, the layer area
// is still 122 - 82 = 40 pixels high.
constexpr int kMinW = 370, kMinH = 122;

// The one drag in progress, owned here until its release function receives it. sgDragX is the x
// position that the zoom holds still, set by ZoomStart and read by ZoomStep.
cDragLayerFonc* sgDrag = nullptr;
int sgDragX = 0;

cMultiProject* Project()
{
    return cMultiProject::Current();
}

LayerPanelData* Data()
{
    return LPPanelData();
}

char const* Text(int n)
{
    return GetLocalString(n);
}

// Adds a button that shows a bitmap, into which the trace functions draw later. The bitmap is at
// least 1 x 1, even if the layout arithmetic yields zero or less.
void Image(HReq* req, int id, int x, int y, int w, int h, int info)
{
    AIAddInvertButton(req, id, x, y, w, h, "");
    AIChangeButtonImage(req, id, AllocBlock(std::max(w, 1), std::max(h, 1)), 0);
    AISetButtonInfo(req, id, Text(info));
}

// Slider, time bar and layer rows all depend on the scroll and the ratio, so they are redrawn
// together.
void RedrawAxis(HReq* req)
{
    TraceHSlider(req, 0);
    TraceTimeButton(req);
    TraceLayers(req, 3);
}

// An unchanged position returns early and saves the redraw. With the panel closed the new value is
// still stored and shows at the next opening.
void ScrollAxis(HReq* req, std::int64_t to)
{
    LayerPanelData* d = Data();
    if (!d || d->axisScroll == to)
        return;
    d->axisScroll = to;
    if (State().req)
        RedrawAxis(req);
}

// Scrolls by whole rows, whose heights may differ, by walking the layers from the top and adding
// up their heights.
void ScrollRows(bool up)
{
    cMultiProject* project = Project();
    LayerPanelData* d = Data();
    RGBABlock* block = State().req ? AIGetButtonImage(State().req, kLeftColumn, 0) : nullptr;
    if (!project || !d)
        return;
    int const h = block ? block->height : 0;
    int top = 0;
    if (up) {
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
            int const lh = LayerLineHeight(l);
            // Finds the row that the view starts in, or the one before if it starts exactly on an
            // edge. With rows 20 high, a scroll of 30 goes to 20, and 20 goes to 0.
            if (d->rowScroll <= top + lh) {
                d->rowScroll = top;
                break;
            }
            top += lh;
        }
    } else {
        // LayerLineTop(nullptr) serves as the height of all rows together; 5 pixels are left free
        // below the last one.
        int const total = LayerLineTop(nullptr) + 5;
        int b = -1;
        for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
            top += LayerLineHeight(l);
            // Looks for the first row edge beyond the current scroll: with rows 20 high, 30 leads
            // to 40. If there is none, nothing moves.
            if (top > d->rowScroll) {
                b = top;
                break;
            }
        }
        if (b < 0)
            return;
        // Keeps the end of the list at the bottom of the view. With total 205, view 100 and next
        // edge 120, the end would pass the bottom, so the scroll becomes 105. If all rows fit with
        // room to spare, it goes back to 0.
        if (total < h)
            d->rowScroll = 0;
        else if (h < total && total <= b + h)
            d->rowScroll = total - h;
        else
            d->rowScroll = b;
    }
    PURedrawInterface(false);
}

int BGMode()
{
    cMultiProject* project = Project();
    int const flags = project ? project->mBackgroundFlags : 0;
    // The colour flag wins if both flags are set. The numbers match the ids in BackgroundMenu.
    return (flags & cMultiProject::kBackgroundColour) ? 1 : (flags & cMultiProject::kBackgroundChecker) ? 2 : 0;
}

// Shows a popup built from pairs of text number and id, and returns the id of the chosen line. A
// negative text number makes a separator, which does not count for the initial row. A checked
// value of -1 ticks nothing as long as no line uses that id.
int Menu(std::initializer_list<std::pair<int, int>> lines, int checked)
{
    PopTool pop;
    int initial = 0, i = 0;
    for (auto const& [text, id] : lines) {
        if (text < 0) {
            pop.AddSeparator();
            continue;
        }
        pop.AddLine(Text(text), id, kPopNotPath | (id == checked ? kPopChecked : 0), nullptr);
        if (id == checked)
            initial = i;
        ++i;
    }
    return AIOpenPopup(pop.GetPop(), initial);
}

void BackgroundMenu()
{
    int const mode = BGMode();
    int const chosen = Menu({{25095, 0}, {25096, 1}, {25097, 2}}, mode);
    // The range check also turns away a dismissed menu, and picking the present mode causes no
    // change.
    if (chosen >= 0 && chosen <= 2 && chosen != mode)
        PUChangeBGMode(chosen);
}

void DisplayMenu()
{
    cMultiProject* project = Project();
    int const chosen = Menu({{25073, 5}, {25070, 10}, {25071, 20}}, project && project->mDisplayMode ? 5 : -1);
    if (chosen == 10)
        LPShowHideAllLayer(1);
    else if (chosen == 20)
        LPShowHideAllLayer(0);
    else if (chosen == 5)
        PUChangeDisplayMode(-1);
}

void StencilMenu()
{
    int const chosen = Menu({{25075, 10}, {25076, 20}}, -1);
    if (chosen == 10)
        LPClearAllStencil();
    else if (chosen == 20)
        LPInvertAllStencil();
}

void NewLayerMenu()
{
    bool const range = ASelectType() == kSelImages && ReturnISelStart() != ReturnISelStop();
    int const chosen = Menu({{25197, 1}, {25198, 2}, {-1, 0}, {range ? 25173 : 25174, 3}, {-1, 0}, {25199, 30}}, -1);
    switch (chosen) {
    case 1:
        nLayerPanelHooks::KeyAction(cLayerPanelHooks::kNewLayer);
        break;
    case 2:
        // The conversion to an animation acts on the layer just made, so it is skipped when none
        // could be made.
        if (LPNewLayer(0))
            nLayerPanelHooks::KeyAction(cLayerPanelHooks::kLayerMakeAnim);
        break;
    case 3:
        LPNewLayerFromSelectedImages();
        break;
    case 30:
        nLayerPanelHooks::KeyAction(cLayerPanelHooks::kImportSequence);
        break;
    default:
        break;
    }
}

void PickColour(bool a)
{
    cMultiProject* project = Project();
    if (!project)
        return;
    // The picker starts from the present colour and writes the answer to this local copy, so the
    // project is untouched until the choice is confirmed.
    Pixel colour = a ? project->mBackground1 : project->mBackground2;
    // The callbacks recolour the panel's button while the user is still choosing. A cancel
    // therefore has to redraw the buttons from the project's colours. On a confirm, the 1 and 0
    // flags limit the change to the colour that was picked.
    if (AIPickColor(a ? FPickColorA : FPickColorB, &colour))
        PUChangeBGColor(a ? 1 : 0, colour, a ? 0 : 1, colour);
    else
        LPRedrawBGColorChanged();
}

// Notes where the middle of the current frame lies in the time lines, then starts the slide.
// ZoomStep relies on this having run first.
void ZoomStart(HReq* req)
{
    cMultiProject* project = Project();
    LayerPanelData* d = Data();
    if (!project || !d)
        return;
    // p is the width of one frame on screen. With p = 20, frame 10 and a scroll of 100, x is 210 -
    // 100 = 110.
    double const p = kFrameWidth * std::clamp(d->ratio, kMinRatio, 1.0);
    RGBABlock* lines = AIGetButtonImage(req, kTimeLines, 0);
    double const width = lines ? lines->width : 0;
    double x = std::trunc((project->CurrentFrame() + 0.5) * p) - static_cast<double>(d->axisScroll);
    // A current frame outside the view is pulled in to one frame width from the edge: with p = 20
    // and a width of 400, x stays within 20..380. Without a bitmap the width is 0 and x becomes p.
    x = std::max(std::min(x, width - p), p);
    sgDragX = static_cast<int>(std::clamp(x, -1e9, 1e9));
    AISlideButton(req, kZoom);
}

void ZoomStep(HReq* req, int step)
{
    cMultiProject* project = Project();
    LayerPanelData* d = Data();
    if (!project || !d)
        return;
    // Each step changes the present ratio by 5 percent: ratio 0.5 and step 2 give 0.55. Large
    // negative steps would make the factor negative, which the clamp turns into kMinRatio.
    d->ratio = std::clamp((1.0 + 0.05 * step) * std::clamp(d->ratio, kMinRatio, 1.0), kMinRatio, 1.0);
    double const x = std::trunc((project->CurrentFrame() + 0.5) * kFrameWidth * d->ratio);
    // Picks the scroll that leaves the current frame at sgDragX. Going on from the example in
    // ZoomStart, p grows from 20 to 22, frame 10 moves to 231, and the scroll becomes 231 - 110 =
    // 121. The clamp keeps the conversion to 64 bits defined.
    d->axisScroll = static_cast<std::int64_t>(std::clamp(x, -4e18, 4e18)) - sgDragX;
    RedrawAxis(req);
}

// Gives a drag up without calling its release function, so whatever that would have done at the
// end does not happen.
void DropDrag()
{
    LPFreeDrag(sgDrag);
    sgDrag = nullptr;
}

// Answers 1 to every message but one: the press on the zoom button, where ZoomStart has begun a
// slide, returns 0.
int PannelFonc(HReq* req, int message, void* data)
{
    cState& s = State();
    switch (message) {
    case kAIMsgOpened:
        if (!req)
            break;
        // The requester is recorded before the buttons are built, because the drawing helpers
        // reach it through State().req.
        s.req = req;
        s.reqId = req->id;
        nLayerPanelHooks::LayerPanelToggle(1);
        // PannelCB runs after events for as long as the panel is open; the close message
        // unregisters the same function.
        AIRegisterPostEvent(cFunctor0(&PannelCB));
        OpenLayerButton(req, 0);
        break;
    case kAIMsgAskClose: {
        // Place, size and maximised state are read while the requester still exists, and
        // LPOpenLayerPanel uses them for the next opening.
        AIGetReqNormalPos(req, &s.reqX, &s.reqY);
        int w = s.windowW, h = s.windowH;
        AIGetReqNormalSize(req, &w, &h);
        s.windowW = std::max(w, kMinW);
        s.windowH = std::max(h, kMinH);
        s.reqMode = AIIsMaximized(req) ? 1 : 0;
        // A drag still alive goes with the panel.
        DropDrag();
        s.req = nullptr;
        nLayerPanelHooks::LayerPanelToggle(0);
        AIUnregisterPostEvent(cFunctor0(&PannelCB));
        LPRemovePreviewDisplay();
        break;
    }
    case kAIMsgTakeRect:
        if (auto* m = static_cast<AIReqRectMsg*>(data)) {
            // A new size means a new layout: the drag goes first, since the buttons it was started
            // on are about to be removed.
            DropDrag();
            for (int id = 0; id < 1000; ++id)
                AIRemoveButton(req, id);
            s.windowW = std::max<int>(m->w, kMinW);
            s.windowH = std::max<int>(m->h, kMinH);
            AIResizeReq(req, m->x, m->y, s.windowW, s.windowH);
            AIGetReqNormalPos(req, &s.reqX, &s.reqY);
            // The 1 also moves the sliders to the current layer and frame, which may no longer be
            // in view at the new size.
            OpenLayerButton(req, 1);
        }
        break;
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data); m && m->id == kFrame) {
            if (ReturnModeTimeCode() == 1)
                AITextFilterTC(m->text);
            else
                AITextFilterInteger(m->text);
        }
        break;
    case kAIMsgResizing:
        if (auto* m = static_cast<AIReqResizeMsg*>(data)) {
            m->w = std::max<int>(m->w, kMinW);
            m->h = std::max<int>(m->h, kMinH);
        }
        break;
    case kAIMsgGadgetDown: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (!m)
            break;
        int const x = static_cast<int>(m->x), y = static_cast<int>(m->y);
        // Bit 2 of the qualifiers picks the alternative click handler; the ordinary layer handlers
        // get just the two bits below it.
        bool const alt = (m->qualifiers & 4) != 0;
        switch (m->id) {
        case kTimeBar:
            // A press can arrive while an older drag is still held. It is freed first, as
            // overwriting sgDrag would lose it.
            DropDrag();
            sgDrag = ClickOnTimeLineButton(x, y, m->buttons, m->qualifiers, m->doubleClick);
            break;
        case kLeftColumn:
            DropDrag();
            sgDrag = alt ? ClickOnLineLayerAltButton(x, y, m->buttons, m->qualifiers)
                         : ClickOnLayerButton(x, y, m->buttons, m->qualifiers & 3, m->doubleClick);
            break;
        case kTimeLines:
            DropDrag();
            sgDrag = alt ? ClickOnLineLayerAltButton(x, y, m->buttons, m->qualifiers)
                         : ClickOnTimeLayerButton(x, y, m->buttons, m->qualifiers & 3, m->doubleClick);
            break;
        case kLeft:
        case kRight:
            // The arrows are set to repeat, so holding one down keeps scrolling by 40 pixels at a
            // time.
            if (LayerPanelData* d = Data())
                ScrollAxis(req, d->axisScroll + (m->id == kLeft ? -40 : 40));
            break;
        case kUp:
        case kDown:
            ScrollRows(m->id == kUp);
            break;
        case kBGMode:
            BackgroundMenu();
            break;
        case kMergeMenu:
            MakeMergePopup(req);
            break;
        case kDisplayMode:
            // On this button the right click opens the menu at once, while the other buttons act
            // on release, under kAIMsgGadgetUp.
            if (m->buttons == 2)
                DisplayMenu();
            break;
        case kStencilMenu:
            StencilMenu();
            break;
        case kFitMenu:
            FitLayerPopup(req);
            break;
        case kZoom:
            ZoomStart(req);
            return 0;
        case kSoundButton:
            // Just the top strip of the sound button reacts. Its first 21 pixels open or close the
            // sound strip and the rest brings up the menu.
            if (y > 16)
                break;
            if (x < 21) {
                if (LayerPanelData* d = Data())
                    d->soundOpen = d->soundOpen ? 0 : 1;
                // Opening the strip shifts most of the layout by 22 pixels, so all buttons are
                // removed and built again.
                for (int id = 0; id < 1000; ++id)
                    AIRemoveButton(req, id);
                OpenLayerButton(req, 0);
                RedrawLayerChanged();
            } else {
                MakeSoundPopup(req);
            }
            break;
        case kSoundLine:
            if (m->buttons == 2) {
                MakeSoundPopup(req);
            } else {
                LPInitSelection(kSelNone);
                cMultiProject* project = Project();
                DropDrag();
                // A project without sound gets no drag, though the click has still cleared the
                // selection.
                if (project && project->mSound)
                    sgDrag = InitSoundMoveDrag(x, y);
            }
            break;
        default:
            break;
        }
        break;
    }
    case kAIMsgGadgetTrack:
        // Movement goes to the drag from the four areas that can start one; a drag may have no
        // move function.
        if (auto const* m = static_cast<AIGadgetMsg const*>(data); m && sgDrag && sgDrag->move &&
            (m->id == kTimeBar || m->id == kLeftColumn || m->id == kTimeLines || m->id == kSoundLine))
            sgDrag->move(sgDrag, static_cast<int>(m->x), static_cast<int>(m->y), m->buttons, m->qualifiers & 3);
        break;
    case kAIMsgGadgetUp: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (!m)
            break;
        switch (m->id) {
        case kTimeBar:
        case kLeftColumn:
        case kTimeLines:
        case kSoundLine:
            if (cDragLayerFonc* drag = sgDrag) {
                // Cleared before the release function runs, so that code called from it finds no
                // live drag and cannot free this one a second time. The release function takes the
                // drag over; one without it is freed here.
                sgDrag = nullptr;
                if (drag->release)
                    drag->release(drag, static_cast<int>(m->x), static_cast<int>(m->y), m->buttons,
                                  m->qualifiers & 3);
                else
                    LPFreeDrag(drag);
            }
            break;
        case kBG1:
        case kBG2:
            PickColour(m->id == kBG1);
            break;
        case kNewLayerMenu:
            NewLayerMenu();
            break;
        case kDisplayMode:
            if (m->buttons != 2)
                PUChangeDisplayMode(-1);
            break;
        case kFrame:
            if (cMultiProject* project = Project()) {
                cWString const text = AIGetTextButton(req, kFrame);
                long long const typed = ReturnModeTimeCode() == 1 ? ParseTimeCode(text, project->mFrameRate)
                                                                  : text.ToInt();
                // Typed numbers count from the project's first frame, while the current frame
                // counts from 0: with a first frame of 1, typing 1 leads to frame 0. The clamp
                // makes the cast to int well defined for huge input.
                long long const frame = std::clamp<long long>(typed - project->FirstFrame(), INT32_MIN, INT32_MAX);
                LPChangeCurrentLayer(project->mCurrentLayer, static_cast<int>(frame), 0);
            }
            break;
        case kFrameMode:
            // The label is changed along with the mode, matching the one OpenLayerButton chooses,
            // and the redraw then rewrites the displayed numbers.
            if (ReturnModeTimeCode() != 1) {
                ChangeModeTimeCode(1);
                AIChangeButtonName(req, kFrameMode, Text(25080));
            } else {
                ChangeModeTimeCode(0);
                AIChangeButtonName(req, kFrameMode, Text(25081));
            }
            PURedrawInterface(false);
            break;
        default:
            break;
        }
        break;
    }
    case kAIMsgMiniSlider:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data); m && m->id == kZoom)
            ZoomStep(req, m->step);
        break;
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease:
        if (auto const* m = static_cast<AISliderMsg const*>(data)) {
            LayerPanelData* d = Data();
            if (!d)
                break;
            if (m->id == kHSlider) {
                // The slider's position is relative to sliderOrigin, so a 64-bit scroll can be
                // reached through a plain slider: position 50 with origin 1000 scrolls to 1050.
                ScrollAxis(req, static_cast<std::int64_t>(m->posX) + d->sliderOrigin);
            } else if (m->id == kVSlider && d->rowScroll != m->posY) {
                d->rowScroll = m->posY;
                TraceLayers(req, 3);
            }
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

int AILayerFonc(HReq* req, int message, void* data)
{
    return PannelFonc(req, message, data);
}

// There is one panel at most: if it is open it is just brought to the front. The 0x8000 flag is
// added when the panel was maximised at its last close.
void LPOpenLayerPanel()
{
    cState& s = State();
    if (s.req) {
        AIReqToFront(s.req, 1);
        return;
    }
    AIOpenReq(s.windowW, s.windowH, s.reqX, s.reqY, 0x1040 | (s.reqMode ? 0x8000 : 0), "cLayer", AILayerFonc);
}

bool LPCloseLayerPanel()
{
    if (!State().req)
        return false;
    AICloseReq(State().req);
    return true;
}

// Builds all controls from the stored window size. It removes nothing itself, so a rebuild has to
// clear the old ids first. With setSliders non-zero the view is also moved to the current layer
// and frame.
void OpenLayerButton(HReq* req, int setSliders)
{
    cMultiProject* project = Project();
    cState& s = State();
    if (!req)
        return;
    LayerPanelData* d = Data();
    int const W = s.windowW, H = s.windowH;
    // c is the height the layer area gains while the sound strip is closed. At H = 300 the layer
    // area is 240 high when closed and 218 when open, and the sound line shrinks from 39 to 17
    // pixels.
    int const c = d && d->soundOpen ? 0 : 22;
    AIAddStatButton(req, kDisplayMode, 5, 5, 20, 16, Text(25060));
    AISetButtonInfoEx(req, kDisplayMode, Text(25303), "DisplayAllLayer");
    AISetRightButtonMode(req, kDisplayMode, 1);
    AIAddDragButton(req, kStencilMenu, 25, 5, 20, 16, Text(25061));
    AISetButtonInfo(req, kStencilMenu, Text(25332));
    AIAddPopupButton(req, kNewLayerMenu, 45, 5, 72, 16, Text(25020));
    AISetButtonInfoEx(req, kNewLayerMenu, Text(25304), "NewLayer");
    AIAddPopupButton(req, kMergeMenu, 117, 5, 72, 16, Text(25023));
    AISetButtonInfo(req, kMergeMenu, Text(25306));
    AIAddPopupButton(req, kFitMenu, 189, 5, 72, 16, Text(25000));
    AISetButtonInfoEx(req, kFitMenu, Text(25330), "LayerFitProject");
    AIAddDragButton(req, kZoom, 261, 5, 16, 16, Text(25030));
    AISetButtonInfo(req, kZoom, Text(25331));
    Image(req, kLeftColumn, 5, 22, 255, H + c - 82, 25318);
    // The slider is shorter than the layer area to leave room for the two arrows below it. At the
    // smallest height with sound open, 122 - 116 = 6 is raised to 16.
    AIAddSlider(req, kVSlider, 261, 22, 16, std::max(H + c - 116, 16), 0, 0, 0, 0, 0, 0, 2);
    // The wheel over the layers, or where no control takes it, scrolls them.
    AISetWheelSlider(req, 0, kVSlider);
    AIAddDragButton(req, kUp, 261, H + c - 93, 16, 0, "");
    AISetRepeatMode(req, kUp, 1);
    AIAddDragButton(req, kDown, 261, H + c - 77, 16, 0, "");
    AISetRepeatMode(req, kDown, 1);
    Image(req, kTimeBar, 278, 5, W - 283, 16, 25320);
    Image(req, kTimeLines, 278, 22, W - 283, H + c - 82, 25321);
    Image(req, kSoundButton, 5, H - 20 - (c == 22 ? 18 : 40), 272, c == 22 ? 16 : 38, 25319);
    Image(req, kSoundLine, 278, H - 61 + c, W - 283, std::max(39 - c, 1), 25322);
    AIAddPopupButton(req, kBGMode, 5, H - 21, 60, 0, Text(BGMode() == 1 ? 25096 : BGMode() == 2 ? 25097 : 25095));
    AISetButtonInfo(req, kBGMode, Text(25300));
    AIAddCheckBox(req, kBG1, 65, H - 21, "", 0);
    AISetButtonInfo(req, kBG1, Text(25301));
    AIAddCheckBox(req, kBG2, 85, H - 21, "", 0);
    AISetButtonInfo(req, kBG2, Text(25302));
    AIAddStatButton(req, kFrameMode, 113, H - 21, 70, 0, Text(ReturnModeTimeCode() == 1 ? 25080 : 25081));
    AIAddTextButton(req, kFrame, 190, H - 21, 80, ""); // a whole time code
    AISetButtonInfo(req, kFrame, Text(25323));
    AIAddSlider(req, kHSlider, 278, H - 21, std::max(W - 315, 16), 16, 0, 0, 0, 0, 0, 0, 1);
    AIAddDragButton(req, kLeft, W - 37, H - 21, 16, 16, "");
    AISetRepeatMode(req, kLeft, 1);
    AIAddDragButton(req, kRight, W - 21, H - 21, 16, 16, "");
    AISetRepeatMode(req, kRight, 1);
    // The time line is fitted to the project once; after that the flag protects the user's own
    // zoom from later rebuilds.
    if (d && project && !d->fitted) {
        FitRatioProject(req);
        d->fitted = 1;
    }
    if (setSliders && project && project->mCurrentLayer)
        SetSlidersPos(project->mCurrentLayer, project->CurrentFrame());
    // Drawing comes last, when all bitmaps exist and the scroll and ratio are settled.
    LPRedrawLayerChanged(false);
    LPMakePreviewDisplay();
}

// Called by the colour picker for the first background colour. Alpha is forced to 255, so the
// project never receives a translucent background from here; the button is recoloured if the panel
// is open, and the result goes out through the pointer.
int FPickColorA(void* out, Pixel colour, int)
{
    colour |= nPixel::Make(255, 0, 0, 0); // opaque
    if (State().req)
        AISetButtonColor(State().req, 41, colour, 4);
    *static_cast<Pixel*>(out) = colour;
    return 1;
}

int FPickColorB(void* out, Pixel colour, int)
{
    colour |= nPixel::Make(255, 0, 0, 0); // opaque
    if (State().req)
        AISetButtonColor(State().req, 42, colour, 4);
    *static_cast<Pixel*>(out) = colour;
    return 1;
}

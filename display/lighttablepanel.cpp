// The light table's floating panel: frame switches, opacity sliders, tints.
#include "display/lighttable.h"

#include "display/displayhooks.h"
#include "display/flipblock.h"

#include "colour/gradient/gradient.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "project/puredraw.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/pickcolor.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The short height has room for the two button rows, which end at y = 42; the tall one adds the
// sliders that start there.
constexpr int kWidth = 372, kTallHeight = 149, kShortHeight = 48;
constexpr int kActiveId = 120, kGlobalSliderId = 122;
constexpr int kLinkId = 224, kAllOnId = 226, kAllOffId = 227, kPrevSwatchId = 228, kNextSwatchId = 229;
constexpr int kFrontId = 230, kPrevModeId = 231, kNextModeId = 232;

// The slot whose frame switch was pressed last and the slot last switched by
// the press or the drag (-1: none).
int sgNumDown = 0;
int sgDownOver = -1;

// The frame switch of a slot and back.
int ToggleId(int slot)
{
    return slot <= 9 ? 20 + 10 * slot : 130 + 10 * (slot - 10);
}

// Gives -1 for an id that is not a frame switch, which DoMsg relies on to tell the gadgets apart.
// Id 120 falls between the two ranges and gives -1.
int SlotOfToggle(int id)
{
    if (id >= 20 && id <= 110 && id % 10 == 0)
        return (id - 20) / 10;
    if (id >= 130 && id <= 220 && id % 10 == 0)
        return 10 + (id - 130) / 10;
    return -1;
}

// Id 72 leads to switch 70 and so to slot 5. The global slider, 122, leads to 120 and gives -1,
// which lets DoMsg test for it separately.
int SlotOfSlider(int id)
{
    return (id % 10 == 2) ? SlotOfToggle(id - 2) : -1;
}

int ModeText(int mode)
{
    return mode == 1 ? 50010 : mode == 2 ? 50012 : 50011;
}

void Regenerate()
{
    PUGenerateDisplay(1);
}

void AddSlider(HReq* r, int id, int x, int opacity, int help)
{
    // The slider holds 100 minus the opacity: 70 percent is position 30. UpdateInterface writes
    // the same form and DoMsg turns it back, so the three must change together.
    AIAddSlider(r, id, x, 42, 17, 100, 0, 0, 0, 101, 1, 100 - opacity, 2);
    AISetButtonInfo(r, id, GetLocalString(help));
}

void AddSwatch(HReq* r, int id, int x, int help)
{
    AIAddButton(r, id, x, 5, 24, 16, "");
    // The block starts without a tint and is handed to the button. UpdateInterface and FPickColor
    // fetch it back through AIGetButtonImage to paint it.
    AIChangeButtonImage(r, id, new RGBABlock(23, 16, true), 0);
    AISetButtonInfo(r, id, GetLocalString(help));
}

} // namespace

void LightTableOpenUI()
{
    cPanellighttable::Pannel()->OpenPanel();
}

void LightTableCloseUI()
{
    cPanellighttable* lt = cPanellighttable::Pannel();
    if (lt->mReq && IsValidReq(lt->mReq))
        AICloseReq(lt->mReq);
}

void cPanellighttable::OpenPanel()
{
    // mReq alone is not proof of an open panel, so the requester list is asked too before the
    // pointer is used.
    if (mReq && IsValidReq(mReq)) {
        AIReqToFront(mReq, 1);
        return;
    }
    int x = 0, y = 0;
    LightTablePlace(&x, &y);
    // The gadget offered is the opposite of the current layout: restore when tall, maximize when
    // short.
    unsigned long const flags = mMax ? kOpenRestoreGadget : kOpenMaximizeGadget;
    AIFitStoredPos(&x, &y, kWidth, mMax ? kTallHeight : kShortHeight, flags);
    HReq* r =
        AIOpenReq(kWidth, mMax ? kTallHeight : kShortHeight, x, y, flags, GetLocalString(50000), AISequenceFonc);
    if (!r)
        return;
    // Set before OpenGUI, which works on mReq and returns at once when it is null. When opening
    // fails, neither the hook nor the gadgets are reached.
    mReq = r;
    nDisplayHooks::LightTablePanelToggle(1);
    OpenGUI();
}

void cPanellighttable::OpenGUI()
{
    HReq* r = mReq;
    if (!r)
        return;
    // Makes the method repeatable: a change of layout calls it again on the same requester. The
    // range covers the ids used here, the highest being 232; a new id of 300 or more would not be
    // removed.
    for (int id = 0; id < 300; ++id)
        AIRemoveButton(r, id);
    AIAddPopupButton(r, kPrevModeId, 4, 5, 55, 0, GetLocalString(ModeText(mPrevColorMode)));
    AISetButtonInfo(r, kPrevModeId, GetLocalString(50050));
    AddSwatch(r, kPrevSwatchId, 61, 50052);
    AIAddActionButton(r, kAllOnId, 90, 5, 37, 0, GetLocalString(50015));
    AISetButtonInfo(r, kAllOnId, GetLocalString(50054));
    AIAddActionButton(r, kAllOffId, 127, 5, 37, 0, GetLocalString(50016));
    AISetButtonInfo(r, kAllOffId, GetLocalString(50055));
    AIAddStatButton(r, kFrontId, 167, 5, 55, 0, GetLocalString(50020));
    AISetButtonInfo(r, kFrontId, GetLocalString(50056));
    AIAddStatButton(r, kLinkId, 226, 5, 55, 0, GetLocalString(50021));
    AISetButtonInfo(r, kLinkId, GetLocalString(50057));
    AddSwatch(r, kNextSwatchId, 287, 50053);
    AIAddPopupButton(r, kNextModeId, 313, 5, 55, 0, GetLocalString(ModeText(mNextColorMode)));
    AISetButtonInfo(r, kNextModeId, GetLocalString(50051));
    char label[8];
    for (int k = 0; k < 20; ++k) {
        // The switches stand 17 apart. Slot 9 ends at 174, the active switch takes 177 to 194, and
        // slot 10 starts at 197. The drag arithmetic in DoMsg depends on this spacing.
        const int id = ToggleId(k), x = k <= 9 ? 4 + 17 * k : 197 + 17 * (k - 10);
        // The label is the distance from the current frame: slot 0 shows 10, slots 9 and 10 show
        // 1, slot 19 shows 10.
        std::snprintf(label, sizeof label, "%d", k <= 9 ? 10 - k : k - 9);
        AIAddStatButton(r, id, x, 25, 17, 17, label);
        AISetImmediateMode(r, id, 1);
        AISetButtonInfo(r, id, GetLocalString(k <= 9 ? 50058 : 50059));
        if (mMax)
            AddSlider(r, id + 2, x, mOpacity[k], k <= 9 ? 50061 : 50062);
    }
    AIAddStatButton(r, kActiveId, 177, 25, 17, 17, "0");
    AISetButtonInfo(r, kActiveId, GetLocalString(50060));
    if (mMax)
        AddSlider(r, kGlobalSliderId, 177, mGlobalOpacity, 50063);
    // AISequenceFonc finds the object through this pointer, so messages reach DoMsg only once it
    // is set.
    AIPutUserData(r, this);
    UpdateInterface();
}

// Writes the fields into the gadgets and never the other way, so code that changes a field calls
// this afterwards. It does nothing while no panel is open.
void cPanellighttable::UpdateInterface()
{
    HReq* r = mReq;
    if (!r)
        return;
    struct Side {
        int mode;
        Pixel colour;
        Pixel const* range;
        int modeId, swatchId;
        bool mirrored;
    } const sides[2] = {{mPrevColorMode, mPrevColor, mPrevRange, kPrevModeId, kPrevSwatchId, true},
                        {mNextColorMode, mNextColor, mNextRange, kNextModeId, kNextSwatchId, false}};
    for (Side const& s : sides) {
        // Modes are loaded from the preferences without a range check; a side with an unknown one
        // keeps its gadgets as they are.
        if (s.mode < 0 || s.mode > 2)
            continue;
        AIChangeButtonName(r, s.modeId, GetLocalString(ModeText(s.mode)));
        if (RGBABlock* swatch = AIGetButtonImage(r, s.swatchId, 0)) {
            if (s.mode == 1) {
                swatch->Fill(s.colour);
            } else if (s.mode == 2) {
                FillRange(swatch, s.range);
                // Entry 0 belongs to the nearest frame. On the side before, that frame's switch is
                // at the right end, so the bands are flipped to run the same way as the switches.
                if (s.mirrored)
                    HFlipBlockX(swatch);
            } else {
                swatch->Fill(0);
            }
        }
        AIRefreshButton(r, s.swatchId);
    }
    for (int k = 0; k < 20; ++k) {
        AIChangeStatButton(r, ToggleId(k), mFrameOn[k]);
        AIChangeSlider(r, ToggleId(k) + 2, 0, 0, 0, 101, 1, 100 - mOpacity[k]);
    }
    AIChangeStatButton(r, kActiveId, mActive);
    AIChangeSlider(r, kGlobalSliderId, 0, 0, 0, 101, 1, 100 - mGlobalOpacity);
    AIChangeStatButton(r, kFrontId, mFront);
    AIChangeStatButton(r, kLinkId, mPrevLink);
}

int cPanellighttable::AISequenceFonc(HReq* req, int message, void* data)
{
    auto* lt = static_cast<cPanellighttable*>(AIGetUserData(req));
    return lt ? lt->DoMsg(req, message, data) : 1;
}

// Shows the picked colour in the swatch at once but stores it only in the context. The side's own
// colour is left for DoMsg to set when the pick is accepted.
int cPanellighttable::FPickColor(void* context, Pixel colour, int)
{
    auto* pick = static_cast<cLightTablePick*>(context);
    if (RGBABlock* swatch = AIGetButtonImage(pick->req, pick->id, 0))
        swatch->Fill(colour);
    AIRefreshButton(pick->req, pick->id);
    pick->colour = colour;
    return 1;
}

namespace {

// A side's range from a gradient of the list; false when none was chosen.
bool ChooseRange(Pixel* range)
{
    PopTool pop;
    cArrayPtr<cGradient>& list = cGradient::Gradients();
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        pop.AddLine(list[i]->mName, i, kPopNotPath, nullptr);
    // The popup is skipped for an empty list. A line's id is its index in the list, so the answer
    // can be used directly once it is checked against count.
    const int chosen = count > 0 ? AIOpenPopup(pop.GetPop(), 0) : -1;
    if (chosen < 0 || chosen >= count)
        return false;
    // Writes 11 colours, so range must have room for 11, as mPrevRange and mNextRange do.
    list[chosen]->SampleGradients(range, nullptr, 11);
    return true;
}

// The side's colour mode from a popup; -1 when none was chosen.
int ChooseMode(int mode)
{
    PopTool pop;
    pop.AddLine(GetLocalString(50018), 0, kPopNotPath | (mode == 0 ? kPopChecked : 0), nullptr);
    pop.AddLine(GetLocalString(50017), 1, kPopNotPath | (mode == 1 ? kPopChecked : 0), nullptr);
    pop.AddLine(GetLocalString(50019), 2, kPopNotPath | (mode == 2 ? kPopChecked : 0), nullptr);
    const int chosen = AIOpenPopup(pop.GetPop(), mode >= 0 && mode <= 2 ? mode : 0);
    return chosen >= 0 && chosen <= 2 ? chosen : -1;
}

} // namespace

// Presses, drags and slider moves change the settings and the panel; the project display is
// regenerated when the gesture ends. Which fields of data are valid depends on the message, so g
// and s are read only in the cases for their kind.
int cPanellighttable::DoMsg(HReq* req, int message, void* data)
{
    auto* g = static_cast<AIGadgetMsg*>(data);
    auto* s = static_cast<AISliderMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        // Undoes what OpenPanel set up. The position is kept for the next opening, and clearing
        // mReq makes that opening create a new requester.
        nDisplayHooks::LightTablePanelToggle(0);
        SetLightTablePlace(req);
        mReq = nullptr;
        return 1;
    case kAIMsgAskMaximize:
    case kAIMsgAskRestore: {
        // The place is stored and read back so that the resize keeps the panel where it is. mMax
        // has to flip before OpenGUI, which adds the sliders only for the tall layout.
        SetLightTablePlace(req);
        int x = 0, y = 0;
        LightTablePlace(&x, &y);
        mMax = mMax ? 0 : 1;
        OpenGUI();
        AIResizeReq(req, x, y, kWidth, mMax ? kTallHeight : kShortHeight);
        if (mMax)
            AIMinimizable(req);
        else
            AIMaximizable(req);
        return 0;
    }
    case kAIMsgGadgetDown: {
        if (!g)
            return 1;
        if (const int slot = SlotOfToggle(g->id); slot >= 0) {
            // The switch flips on the press, and both variables start a possible drag: sgNumDown
            // stays the origin of its coordinates, while sgDownOver stops the pressed slot from
            // flipping again at once.
            sgNumDown = sgDownOver = slot;
            mFrameOn[slot] = mFrameOn[slot] ? 0 : 1;
            UpdateInterface();
        } else if (g->id == kPrevSwatchId || g->id == kNextSwatchId) {
            const bool prev = g->id == kPrevSwatchId;
            // In mode 2 the swatch acts on the press, with a gradient popup; in mode 1 it acts on
            // the release, with a colour pick.
            if ((prev ? mPrevColorMode : mNextColorMode) == 2 && ChooseRange(prev ? mPrevRange : mNextRange))
                UpdateInterface();
        } else if (g->id == kPrevModeId || g->id == kNextModeId) {
            int& mode = g->id == kPrevModeId ? mPrevColorMode : mNextColorMode;
            if (const int chosen = ChooseMode(mode); chosen >= 0) {
                mode = chosen;
                UpdateInterface();
            }
        }
        return 1;
    }
    case kAIMsgGadgetUp: {
        if (!g)
            return 1;
        if (SlotOfToggle(g->id) >= 0) {
            // The slot already flipped on the press; this only sets the switches to match mFrameOn
            // again.
            UpdateInterface();
        } else if (g->id == kActiveId) {
            mActive = mActive ? 0 : 1;
            AIChangeStatButton(req, kActiveId, mActive);
        } else if (g->id == kLinkId) {
            mPrevLink = mPrevLink ? 0 : 1;
            mNextLink = mNextLink ? 0 : 1;
            AIChangeStatButton(req, kLinkId, mPrevLink);
        } else if (g->id == kAllOnId || g->id == kAllOffId) {
            for (unsigned char& on : mFrameOn)
                on = g->id == kAllOnId ? 1 : 0;
            UpdateInterface();
        } else if (g->id == kPrevSwatchId || g->id == kNextSwatchId) {
            const bool prev = g->id == kPrevSwatchId;
            if ((prev ? mPrevColorMode : mNextColorMode) == 1) {
                // The context is a local that holds the current colour to begin with. It is copied
                // to the side only if the pick returns true.
                cLightTablePick pick{req, g->id, prev ? mPrevColor : mNextColor};
                if (AIPickColor(FPickColor, &pick))
                    (prev ? mPrevColor : mNextColor) = pick.colour;
                // The panel may have been closed during the pick, which clears mReq. Otherwise the
                // repaint from the fields also removes the preview of a refused colour.
                if (mReq)
                    UpdateInterface();
            }
        } else if (g->id == kFrontId) {
            mFront = mFront ? 0 : 1;
            AIChangeStatButton(req, kFrontId, mFront);
        }
        // Reached for every gadget release, including those whose change was made on the press.
        Regenerate();
        return 1;
    }
    case kAIMsgGadgetAway:
        // A drag may have flipped several slots without regenerating, so this ending has to do it
        // as well.
        if (g && SlotOfToggle(g->id) >= 0)
            Regenerate();
        return 1;
    case kAIMsgGadgetTrack: {
        if (!g || SlotOfToggle(g->id) < 0)
            return 1;
        const int n = sgNumDown;
        // The limits are measured from the pressed switch and keep the drag within its side. From
        // slot 7 they are -119 and 51, the span of slots 0 to 9; from slot 12 they are -34 and
        // 136, the span of slots 10 to 19.
        const double left = n <= 9 ? -17.0 * n : 17.0 * (10 - n);
        const double right = n <= 9 ? std::max(17, 17 * (10 - n)) : std::max(17, 17 * (20 - n));
        if (!(left < g->x && g->x < right && 0 < g->y && g->y < 17)) {
            // Forgetting the slot means that coming back onto it flips it again.
            sgDownOver = -1;
            return 1;
        }
        // floor is needed left of the pressed switch: x = -5 must give -1 and so the slot before,
        // where truncation would give 0. From slot 7, x = 40 gives slot 9.
        const int slot = n + int(std::floor(g->x / 17.0));
        // Moves within one switch are ignored, so it flips once per visit.
        if (slot < 0 || slot > 19 || slot == sgDownOver)
            return 1;
        sgDownOver = slot;
        mFrameOn[slot] = mFrameOn[slot] ? 0 : 1;
        UpdateInterface();
        return 1;
    }
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        if (!s)
            return 1;
        const int opacity = std::clamp(100 - s->posY, 0, 100);
        if (const int slot = SlotOfSlider(s->id); slot >= 0) {
            mOpacity[slot] = opacity;
            // With the side linked, the other shown slots follow while the slider is still moving.
            InterpolateLT(slot);
        } else if (s->id == kGlobalSliderId) {
            mGlobalOpacity = opacity;
        }
        if (message == kAIMsgSliderRelease)
            Regenerate();
        return 1;
    }
    default:
        return 1;
    }
}

/*
 * Runs the grid and guides panels, the definition of a grid by dragging on the canvas, and the
 * choice of guide files. Opening a panel only builds its buttons; its message handler then records
 * the request, applies edits to the shared settings and writes the accepted values back into the
 * fields. The canvas drag is a pointer function installed through nDisplayHooks, with GPhase
 * telling whether the first corner is set. It shares the number fields with the panel but also
 * works while the panel is closed. Panel positions outlive the panels, so the next opening and the
 * saved preferences find them.
 */
#include "display/gridpanels.h"

#include "display/displayflags.h"
#include "display/displayhooks.h"
#include "display/grid.h"
#include "display/guides.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "keyframes/keyframehooks.h"
#include "platform/pointerstate.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace {

// Set and cleared by the message handlers, not by the functions that open the panels; null while
// the panel is closed.
HReq* GridReq = nullptr;
HReq* GuidesReq = nullptr;
// A negative coordinate means no place is known yet, and a default one is then worked out on first
// need.
int GridX0 = -1, GridY0 = -1, GuidesX0 = -1, GuidesY0 = -1;

// Grid definition on the canvas.
int GPhase = 0;
// TempGridX and TempGridY hold the corner where the drag began, TempGridW and TempGridH its size
// so far, and GrilleOldX and GrilleOldY the last pointer position. The grid itself is not touched
// until the drag ends.
double TempGridX = 0, TempGridY = 0, TempGridW = 0, TempGridH = 0, GrilleOldX = 0, GrilleOldY = 0;

// Does nothing without a panel, so callers need not check for one. Two decimals are shown, while
// the grid keeps the full value.
void SetField(int id, double v)
{
    if (!GridReq)
        return;
    char b[64];
    std::snprintf(b, sizeof b, "%.02f", v);
    AISetTextButton(GridReq, id, cWString(b, cWString::eDefault));
}


void AskHud()
{
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshHud();
}

// Replaces the running pointer function with none, whichever it is; callers that must spare
// another one test GetMeta first.
void EndMeta()
{
    nDisplayHooks::FaitMetaFonctionEx(nullptr, nullptr, nullptr, nullptr);
}

// Given to the hook as the quit function of the drag: it releases the stat button and redraws,
// which clears the reticule or rectangle.
void QuitMetaGrid()
{
    if (GridReq)
        AIChangeStatButton(GridReq, 1010, 0);
    TellGridChange();
    AskHud();
}

// Before the first corner is set, a reticule follows the pointer; after it, the four sides of the
// rectangle between that corner and the pointer show one cell of the coming grid.
void HudMetaGrid(cHudContext* hud)
{
    if (!hud)
        return;
    if (GPhase == 0) {
        hud->DrawReticule(cPoint2D(GrilleOldX, GrilleOldY), GuidesColor);
        return;
    }
    const cPoint2D t(TempGridX, TempGridY), o(GrilleOldX, GrilleOldY);
    hud->DrawLine(t, cPoint2D(o.x, t.y), GridColor);
    hud->DrawLine(cPoint2D(o.x, t.y), o, GridColor);
    hud->DrawLine(o, cPoint2D(t.x, o.y), GridColor);
    hud->DrawLine(cPoint2D(t.x, o.y), t, GridColor);
}

void AddLabel(HReq* r, int id, int x, int y, int w, int text)
{
    AIAddInvertButton(r, id, x, y, w, 0, nullptr);
    // The text goes through "%s" so that a percent sign in a translation is not read as a format.
    AISetButtonName(r, id, 4, "%s", GetLocalString(text));
}

} // namespace

void GridPanelPlace(int* x, int* y)
{
    if (GridX0 < 0 || GridY0 < 0)
        AIReqDefaultPos(&GridX0, &GridY0, 185, 166);
    *x = GridX0;
    *y = GridY0;
}

// The place is fitted before it is kept, since stored coordinates may come from another screen
// layout. The size given must match the one OpenMenuGrid uses, 185 by 166.
void SetGridPanelPlace(int x, int y)
{
    AIFitStoredPos(&x, &y, 185, 166, 0);
    GridX0 = x;
    GridY0 = y;
}

void GuidesPanelPlace(int* x, int* y)
{
    if (GuidesX0 < 0 || GuidesY0 < 0)
        AIReqDefaultPos(&GuidesX0, &GuidesY0, 185, 116);
    *x = GuidesX0;
    *y = GuidesY0;
}

void SetGuidesPanelPlace(int x, int y)
{
    AIFitStoredPos(&x, &y, 185, 116, 0);
    GuidesX0 = x;
    GuidesY0 = y;
}

HReq* GridPanelReq()
{
    return GridReq;
}

HReq* GuidesPanelReq()
{
    return GuidesReq;
}

void RedrawGridSize()
{
    SetField(1002, GridW());
    SetField(1003, GridH());
    SetField(1000, GridX());
    SetField(1001, GridY());
}

// Called for pointer events while the grid is being defined. BoutonD gives up and leaves the grid
// as it was. Otherwise moves without BoutonG place the reticule, the first call with BoutonG fixes
// the corner, further ones stretch the cell, and its release commits the result. Pressing at (100,
// 50), dragging to (130, 70) and releasing gives origin 100, 50 and spacing 30 by 20.
int AddMetaGrid()
{
    // FX and FY are in 1/65536 of a pixel: 98304 gives 1.5.
    const double px = FX / 65536.0, py = FY / 65536.0;
    if (BoutonD) {
        EndMeta();
    } else if (!BoutonG && GPhase == 0) {
        GrilleOldX = px;
        GrilleOldY = py;
        AskHud();
    } else if (!BoutonG) {
        // A drag can leave a size between 0 and 1, such as 0.4, which is raised to 1 here.
        SetGrid(TempGridX, TempGridY, std::max(1.0, TempGridW), std::max(1.0, TempGridH));
        AskHud();
        SetField(1000, GridX());
        SetField(1001, GridY());
        EndMeta();
    } else if (GPhase != 0) {
        GrilleOldX = px;
        GrilleOldY = py;
        AskHud();
        // The corner stays the origin even when dragging left or up: from 130 to 100 the width is
        // 30 with origin 130, which gives the same lines as origin 100.
        TempGridW = std::fabs(TempGridX - GrilleOldX);
        TempGridH = std::fabs(TempGridY - GrilleOldY);
        if (TempGridW == 0)
            TempGridW = 1;
        if (TempGridH == 0)
            TempGridH = 1;
        SetField(1002, TempGridW);
        SetField(1003, TempGridH);
    } else {
        TempGridX = px;
        TempGridY = py;
        AskHud();
        SetField(1000, TempGridX);
        SetField(1001, TempGridY);
        GPhase = 1;
    }
    return 0;
}

void StartMetaGrid()
{
    // A second press of the button must not restart a definition under way.
    if (nDisplayHooks::GetMeta() == AddMetaGrid)
        return;
    if (GridReq)
        AIChangeStatButton(GridReq, 1010, 1);
    // The phase is still 1 after a finished drag, so it is reset before the functions that read it
    // are installed.
    GPhase = 0;
    GrilleOldX = X;
    GrilleOldY = Y;
    nDisplayHooks::FaitMetaFonctionEx(AddMetaGrid, QuitMetaGrid, nullptr, HudMetaGrid);
}

void OpenMenuGrid()
{
    // One panel at a time: an open one is brought to the front instead.
    if (GridReq && IsValidReq(GridReq)) {
        AIReqToFront(GridReq, 1);
        return;
    }
    if (GridX0 < 0 || GridY0 < 0)
        AIReqDefaultPos(&GridX0, &GridY0, 185, 166);
    HReq* r = AIOpenReq(185, 166, GridX0, GridY0, 0, GetLocalString(21900), AIGridMsg);
    if (!r)
        return;
    const int P = 5;
    static constexpr int kLabels[] = {21910, 21911, 21912, 21913};
    static constexpr int kInfos[] = {21920, 21921, 21922, 21923};
    // Row i holds a label, field 1000 + i and slider 1005 + i, in the order x, y, width, height.
    // AIGridMsg and RedrawGridSize rely on these numbers.
    for (int i = 0; i < 4; ++i) {
        AddLabel(r, 10 * (i + 1), 62, P + 20 * i, 19, kLabels[i]);
        AIAddTextButton(r, 1000 + i, 84, P + 20 * i, 68, "");
        AISetButtonInfo(r, 1000 + i, GetLocalString(kInfos[i]));
        AIAddMiniSlider(r, 1005 + i, 155, P + 20 * i, "");
    }
    AIAddActionButton(r, 1009, 62, P + 80, 113, 0, GetLocalString(21914));
    AISetButtonInfo(r, 1009, GetLocalString(21924));
    AIAddFlatButton(r, 1011, 9, P + 100, 52, 0, "");
    AISetButtonName(r, 1011, 2, "%s", GetLocalString(21918));
    AIAddStatButton(r, 1010, 62, P + 100, 113, 0, GetLocalString(21915));
    AISetButtonInfo(r, 1010, GetLocalString(21925));
    AIAddCheckBox(r, 1015, 62, P + 120, GetLocalString(21916), ShowGrid);
    AISetButtonInfoEx(r, 1015, GetLocalString(21926), "ToggleShowGrid");
    AIAddCheckBox(r, 1020, 62, P + 140, GetLocalString(21917), SnapGrid);
    AISetButtonInfoEx(r, 1020, GetLocalString(21927), "ToggleSnapGrid");
    // Has an effect only once the opened message has set GridReq, as SetField skips a null panel.
    RedrawGridSize();
}

void CloseMenuGrid()
{
    if (GridReq && IsValidReq(GridReq))
        AICloseReq(GridReq);
}

// The type behind data depends on the message, so it is cast inside each case. Every message is
// answered with 1.
int AIGridMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        if (req) {
            GridReq = req;
            nDisplayHooks::GridPanelToggle(1);
        }
        return 1;
    case kAIMsgAskClose:
        EndMeta();
        // The position is kept for the next opening and for SaveGridPrefs; clearing GridReq then
        // makes SetField and GridPanelReq treat the panel as closed.
        AIGetReqPos(req, &GridX0, &GridY0);
        GridReq = nullptr;
        nDisplayHooks::GridPanelToggle(0);
        return 1;
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t && t->id >= 1000 && t->id <= 1003)
            AITextFilterReelPositif(t->text);
        return 1;
    }
    case kAIMsgGadgetUp: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            return 1;
        switch (g->id) {
        case 1000:
            // Each field changes one value and passes the other three back unchanged.
            SetGrid(AITextButtonReal(req, 1000), GridY(), GridW(), GridH());
            break;
        case 1001:
            SetGrid(GridX(), AITextButtonReal(req, 1001), GridW(), GridH());
            break;
        case 1002:
            SetGrid(GridX(), GridY(), AITextButtonReal(req, 1002), GridH());
            break;
        case 1003:
            SetGrid(GridX(), GridY(), GridW(), AITextButtonReal(req, 1003));
            break;
        case 1009: {
            int w = 0, h = 0;
            // Fits the grid to the custom brush: one of 64 by 32 gives that spacing from origin 0,
            // 0. Without a brush size the grid stays as it is.
            if (nDisplayHooks::CustomBrushSize(&w, &h))
                SetGrid(0, 0, std::max(w, 1), std::max(h, 1));
            break;
        }
        case 1010:
            StartMetaGrid();
            break;
        case 1015:
            ToggleShowGrid();
            AIChangeCheckBox(req, 1015, ShowGrid);
            break;
        case 1020:
            SnapGrid = SnapGrid ? 0 : 1;
            AIChangeCheckBox(req, 1020, SnapGrid);
            break;
        default:
            break;
        }
        // Shows what SetGrid accepted rather than what was typed: a width of 0 comes back as 1.00.
        RedrawGridSize();
        // Hiding the grid needs no call here, as ToggleShowGrid has already told the displays.
        if (ShowGrid)
            TellGridChange();
        nDisplayHooks::BarGridChange();
        return 1;
    }
    case kAIMsgMiniSlider: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            return 1;
        // The step is added to the current value and SetGrid holds the limit: width 3 with step -5
        // gives 1, not -2.
        const int s = g->step;
        if (g->id == 1005)
            SetGrid(GridX() + s, GridY(), GridW(), GridH());
        else if (g->id == 1006)
            SetGrid(GridX(), GridY() + s, GridW(), GridH());
        else if (g->id == 1007)
            SetGrid(GridX(), GridY(), GridW() + s, GridH());
        else if (g->id == 1008)
            SetGrid(GridX(), GridY(), GridW(), GridH() + s);
        RedrawGridSize();
        return 1;
    }
    default:
        return 1;
    }
}

namespace {

// Asks for a file name, then saves the guides to it or loads them from it. Giving up in the
// browser, or an empty name, changes no guides.
void GuideFile(bool save)
{
    cWString path;
    // Placing guides by hand is ended before a load, which a save does not need.
    if (!save && nDisplayHooks::GetMeta() == AddMetaGuides)
        EndMeta();
    if (!nKeyframeHooks::ChooseFile(path, cWString(L"*.gui"), GetLocalString(save ? 22021 : 22020), save ? 1 : 0))
        return;
    std::string p;
    // Each character takes one to three bytes by its size: U+00E9 becomes C3 A9, and U+20AC
    // becomes E2 82 AC.
    for (int i = 0; i < path.Length(); ++i) {
        const wchar_t c = path[i];
        // Back to UTF-8 (the browser gives code points).
        if (c < 0x80) {
            p += static_cast<char>(c);
        } else if (c < 0x800) {
            p += static_cast<char>(0xC0 | (c >> 6));
            p += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            p += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
            p += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            p += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    if (p.empty())
        return;
    if (save) {
        // The ending is compared without regard to case: "a.GUI" is kept and "a" becomes "a.gui".
        // The length test comes first so that the pointer never falls before the start of a short
        // name.
        if (p.size() < 4 || strcasecmp(p.c_str() + p.size() - 4, ".gui") != 0)
            p += ".gui";
        // Asked with the final name, ending included; an answer other than 0 drops the save before
        // anything is written.
        if (zorro(p.c_str()))
            return;
        if (!SaveGuidesFile(p.c_str()))
            HWarn(GetLocalString(22022));
    } else if (!LoadGuidesFile(p.c_str())) {
        WarnNotLoaded(p.c_str());
    }
}

} // namespace

void OpenMenuGuides()
{
    if (GuidesReq && IsValidReq(GuidesReq)) {
        AIReqToFront(GuidesReq, 1);
        return;
    }
    if (GuidesX0 < 0 || GuidesY0 < 0)
        AIReqDefaultPos(&GuidesX0, &GuidesY0, 185, 116);
    // As with the grid panel, GuidesReq is set by the handler on the opened message, not from r.
    HReq* r = AIOpenReq(185, 116, GuidesX0, GuidesY0, 0, GetLocalString(22000), AIGuidesMsg);
    if (!r)
        return;
    const int P = 5;
    AIAddPopupButton(r, 2005, 62, P, 113, 0, GetLocalString(22010));
    AISetButtonInfo(r, 2005, GetLocalString(22030));
    AIAddHSeparator(r, 2050, 0, P + 22, 184, "");
    AIAddFlatButton(r, 2001, 9, P + 30, 52, 0, "");
    AISetButtonName(r, 2001, 2, "%s", GetLocalString(22015));
    AIAddStatButton(r, 2000, 62, P + 30, 113, 0, GetLocalString(22011));
    AISetButtonInfoEx(r, 2000, GetLocalString(22031), "AddGuides");
    AIAddActionButton(r, 2002, 62, P + 50, 113, 0, GetLocalString(22012));
    AISetButtonInfoEx(r, 2002, GetLocalString(22032), "RemGuides");
    AIAddCheckBox(r, 2010, 62, P + 70, GetLocalString(22013), ShowGuides);
    AISetButtonInfoEx(r, 2010, GetLocalString(22033), "ToggleShowGuides");
    AIAddCheckBox(r, 2020, 62, P + 90, GetLocalString(22014), SnapGuides);
    AISetButtonInfoEx(r, 2020, GetLocalString(22034), "ToggleSnapGuides");
}

void CloseMenuGuides()
{
    if (GuidesReq && IsValidReq(GuidesReq))
        AICloseReq(GuidesReq);
}

int AIGuidesMsg(HReq* req, int message, void* data)
{
    // Cast before the message is known, so g may be read only in the gadget cases.
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        if (req) {
            GuidesReq = req;
            nDisplayHooks::GuidesPanelToggle(1);
        }
        return 1;
    case kAIMsgAskClose:
        // Only the placing of guides ends with this panel; any other pointer function goes on.
        if (nDisplayHooks::GetMeta() == AddMetaGuides)
            EndMeta();
        AIGetReqPos(req, &GuidesX0, &GuidesY0);
        GuidesReq = nullptr;
        nDisplayHooks::GuidesPanelToggle(0);
        return 1;
    // The file menu opens on the press, while the other buttons act on release.
    case kAIMsgGadgetDown:
        if (g && g->id == 2005) {
            PopTool pop;
            pop.AddLine(GetLocalString(22020), 0, 0, nullptr);
            pop.AddLine(GetLocalString(22021), 1, 0, nullptr);
            const int choice = AIOpenPopup(pop.GetPop(), 0);
            // The values given to AddLine come back as the choice: 0 loads, 1 saves, and any other
            // answer does nothing.
            if (choice == 0 || choice == 1)
                GuideFile(choice == 1);
        }
        return 1;
    case kAIMsgGadgetUp:
        if (!g)
            return 1;
        if (g->id == 2002)
            RemGuidesOnScreen();
        else if (g->id == 2000)
            AddGuidesOnScreen();
        else if (g->id == 2010)
            ToggleShowGuides();
        else if (g->id == 2020)
            ToggleSnapGuides();
        // Both boxes are set again from the flags after each button, so they match whatever the
        // called function left.
        AIChangeCheckBox(req, 2010, ShowGuides);
        AIChangeCheckBox(req, 2020, SnapGuides);
        if (ShowGuides)
            TellGridChange();
        nDisplayHooks::BarGuidesChange();
        return 1;
    default:
        return 1;
    }
}

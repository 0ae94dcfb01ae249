/*
 * Runs the display options panel and the switches and colours behind it: grid, guides, safe area,
 * stencil, animator charts and disk, paper and selection. Opening the panel splits the live
 * colours, which are multiplied by their opacity, into straight values in sgStraight; the gadgets
 * edit those, and ApplyGGColor multiplies them back into the live colours. The toggles also work
 * without a panel, since the helpers that touch gadgets do nothing while DisplayReq is null.
 * Loading ends by reopening the panel if it was stored as open, and saving closes it.
 */
#include "display/overlaytoggles.h"

#include "core/textnumber.h"
#include "display/displayhooks.h"
#include "display/generatedisplay.h"
#include "display/grid.h"
#include "display/guides.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/displaypreview.h"
#include "project/projectdisplay.h"
#include "project/puredraw.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/pickcolor.h"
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

// Set when the panel reports that it opened and cleared when it is asked to close, so it also
// serves as the open flag that is saved.
HReq* DisplayReq = nullptr;
// A negative coordinate means that no position is known yet; OpenDisplayPanel then asks for the
// default one.
int ReqX = -1, ReqY = -1;
// Whole percentages as the panel shows them. SetBorder keeps SAOutBorder and SAInBorder in step as
// fractions, so these should not be assigned on their own.
int OutBorder = 5, InBorder = 10;

// The straight values of the six colours, in the order grid, guides, safe area,
// stencil, animator charts, animator disk.
struct Straight {
    int r, g, b, a;
};
// Filled from the live colours by OpenDisplayPanel. Until then all six are zero, and ApplyGGColor
// would write them out as fully transparent.
Straight sgStraight[6];

// Gives the place of a live colour by its sgStraight index. Index 3 is different: the stencil
// colour belongs to the hooks, so the pointer leads to a local copy that is good for reading,
// while writing needs SetStencilColor.
Pixel* Target(int i)
{
    static Pixel stencil = 0;
    switch (i) {
    case 0: return &GridColor;
    case 1: return &GuidesColor;
    case 2: return &SafeAreaColor;
    case 3: stencil = nDisplayHooks::StencilColor(); return &stencil;
    case 4: return &AnimChartsColor;
    default: return &AnimDiskColor;
    }
}

void Check(int id, int on)
{
    if (DisplayReq)
        AIChangeCheckBox(DisplayReq, id, on ? 1 : 0);
}

// The stencil tint is part of the generated picture, so a new colour costs a full regeneration;
// this spares it when the current project does not show its stencil.
void RegenerateIfStencil()
{
    cMultiProject* p = cMultiProject::Current();
    if (p && (p->mBackgroundFlags & kModeStencil))
        PUGenerateDisplay(1);
}

// Rows: check box, colour button, opacity field, mini slider, straight-colour index.
struct Row {
    int check, colour, field, slider, index;
};
// The rows stand in the order of the panel, from top to bottom, and OpenDisplayPanel picks them by
// position. The last number is the sgStraight index, which runs in another order: the third row,
// with check box 214, edits entry 4, the animator charts.
constexpr Row kRows[] = {{104, 101, 102, 103, 0}, {204, 201, 202, 203, 1}, {214, 211, 212, 213, 4},
                         {219, 216, 217, 218, 5}, {501, 502, 503, 504, 3}, {301, 302, 303, 304, 2}};

// Finds the row that owns a gadget. The border, paper and selection gadgets belong to none and
// give null.
Row const* RowOf(int id)
{
    for (Row const& r : kRows)
        if (id == r.check || id == r.colour || id == r.field || id == r.slider)
            return &r;
    return nullptr;
}

// Turns an alpha of 0 to 255 into a truncated percentage: 128 / 2.55 is 50.2 and shows as 50.
void ShowOpacity(Row const& row)
{
    if (!DisplayReq)
        return;
    char b[16];
    std::snprintf(b, sizeof b, "%d", static_cast<int>(sgStraight[row.index].a / 2.55));
    AISetTextButton(DisplayReq, row.field, cWString(b, cWString::eDefault));
}

void ShowBorders()
{
    if (!DisplayReq)
        return;
    char b[16];
    std::snprintf(b, sizeof b, "%d", OutBorder);
    AISetTextButton(DisplayReq, 305, cWString(b, cWString::eDefault));
    std::snprintf(b, sizeof b, "%d", InBorder);
    AISetTextButton(DisplayReq, 307, cWString(b, cWString::eDefault));
}

// The swatch is painted opaque whatever the opacity, so the chosen colour stays readable even when
// the overlay is nearly transparent.
void PaintButton(Row const& row)
{
    if (DisplayReq) {
        Straight const& s = sgStraight[row.index];
        AISetButtonColor(DisplayReq, row.colour, nPixel::Make(255, unsigned(s.r), unsigned(s.g), unsigned(s.b)), 4);
    }
}

const cWString kSection(L"DisplayOptions");

std::string Pref(char const* key, char const* def)
{
    char b[256];
    nPlatformHooks::LoadPrefString(kSection, cWString(key, cWString::eDefault), b, cWString(def, cWString::eDefault),
                                   sizeof b);
    return b;
}

void Save(char const* key, std::string const& v)
{
    nPlatformHooks::SavePrefString(kSection, cWString(key, cWString::eDefault), cWString(v.c_str(), cWString::eDefault));
}

// Writes the components as the Pixel holds them, already multiplied by alpha. A mid grey at half
// opacity is therefore stored as "64 64 64 128", the form of the defaults used when loading.
std::string ColourText(Pixel c)
{
    char b[64];
    std::snprintf(b, sizeof b, "%u %u %u %u", nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c), nPixel::Alpha(c));
    return b;
}

// Clamps the percentage and derives the fraction from the clamped value: 60 with limits 0 and 49
// gives 49 and 0.49.
void SetBorder(int* border, double* fraction, int v, int lo, int hi)
{
    *border = std::clamp(v, lo, hi);
    *fraction = *border / 100.0;
}

} // namespace

// Undoes the multiplication by alpha, truncating: a red of 64 at alpha 128 becomes 64 * 255 / 128
// = 127. Alpha 0 is taken first because it would divide by zero; the colour cannot be recovered
// there and comes out black.
void StraightFromColour(Pixel c, int* r, int* g, int* b, int* a)
{
    const int A = static_cast<int>(nPixel::Alpha(c));
    *a = A;
    if (A == 0) {
        *r = *g = *b = 0;
    } else if (A == 255) {
        *r = int(nPixel::Red(c));
        *g = int(nPixel::Green(c));
        *b = int(nPixel::Blue(c));
    } else {
        *r = (int(nPixel::Red(c)) * 255 / A) & 255;
        *g = (int(nPixel::Green(c)) * 255 / A) & 255;
        *b = (int(nPixel::Blue(c)) * 255 / A) & 255;
    }
}

// The inverse of StraightFromColour. Inputs are cut to their low eight bits, so 256 counts as 0.
// Alpha 0 gives a pixel of all zeros, whatever the colour.
Pixel ColourFromStraight(int r, int g, int b, int a)
{
    r &= 255, g &= 255, b &= 255, a &= 255;
    if (a == 0)
        return 0;
    if (a == 255)
        return nPixel::Make(255, unsigned(r), unsigned(g), unsigned(b));
    // Rounded c * a / 255 without a division. For c = 127 and a = 128, t is 16384, t >> 8 is 64,
    // and 16448 >> 8 gives 64, the value StraightFromColour would have started from.
    auto mul = [a](int c) {
        const int t = c * a + 128;
        return unsigned((t + (t >> 8)) >> 8);
    };
    return nPixel::Make(unsigned(a), mul(r), mul(g), mul(b));
}

// Writes all six colours, not just the edited one, so every entry of sgStraight must be valid
// beforehand. It redraws nothing; the caller chooses between a grid redraw and a regeneration.
void ApplyGGColor()
{
    for (int i = 0; i < 6; ++i) {
        Straight const& s = sgStraight[i];
        const Pixel c = ColourFromStraight(s.r, s.g, s.b, s.a);
        if (i == 3)
            nDisplayHooks::SetStencilColor(c);
        else
            *Target(i) = c;
    }
}

void ToggleSafeArea()
{
    ShowSafeArea = ShowSafeArea ? 0 : 1;
    Check(301, ShowSafeArea);
    TellGridChange();
}

void ToggleAnimatorCharts()
{
    ShowAnimatorCharts = ShowAnimatorCharts ? 0 : 1;
    Check(214, ShowAnimatorCharts);
    TellGridChange();
}

void ToggleAnimatorDisk()
{
    // Flips bit 0 alone, where the other toggles assign 0 or 1, so that the rotation mark in bit 1
    // survives.
    ShowAnimatorDisk ^= 1;
    Check(219, ShowAnimatorDisk);
    TellGridChange();
}

// The flag belongs to the current project, and without one nothing happens. It flips even while no
// stencil is on, but the picture is generated again only when there is one to show or hide.
void ToggleDisplayStencil()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return;
    p->mBackgroundFlags ^= kModeStencil;
    Check(501, p->mBackgroundFlags & kModeStencil);
    if (HImage.stencilOn)
        PUGenerateDisplay(1);
}

void ToggleDisplayPaper()
{
    cMultiProject* p = cMultiProject::Current();
    if (!p)
        return;
    p->mBackgroundFlags ^= kModePaper;
    Check(600, p->mBackgroundFlags & kModePaper);
    if (HImage.paper)
        PUGenerateDisplay(1);
}

void ToggleDisplaySelection()
{
    ShowSelection = ShowSelection ? 0 : 1;
    Check(700, ShowSelection);
    // The selection is announced before the display is generated, so that the new picture is built
    // after the projects have followed the switch.
    if (HImage.stencilOn) {
        MultiProject_SelectionChange();
        PUGenerateDisplay(1);
    }
}

// Brings an open panel to the front, or builds a new one. The straight colours are taken afresh at
// each opening, so changes made elsewhere while the panel was closed are picked up.
void OpenDisplayPanel()
{
    if (DisplayReq && IsValidReq(DisplayReq)) {
        AIReqToFront(DisplayReq, 1);
        return;
    }
    for (int i = 0; i < 6; ++i)
        StraightFromColour(*Target(i), &sgStraight[i].r, &sgStraight[i].g, &sgStraight[i].b, &sgStraight[i].a);
    if (ReqX < 0 || ReqY < 0)
        AIReqDefaultPos(&ReqX, &ReqY, 185, 250);
    HReq* r = AIOpenReq(185, 250, ReqX, ReqY, 0, GetLocalString(21700), AIDisplayMsg);
    if (!r)
        return;
    // Stencil and paper are states of the project; without one, both boxes start unchecked.
    cMultiProject* p = cMultiProject::Current();
    const int flags = p ? p->mBackgroundFlags : 0;
    // One line of the panel: its height, its gadget ids, the label and help texts, the action name
    // tied to the check box, and the box's first state.
    struct Line {
        int y;
        Row row;
        int name, info;
        char const* action;
        int state;
        int colourInfo, fieldInfo;
    } const lines[] = {
        {5, kRows[0], 21712, 21717, "ToggleShowGrid", ShowGrid, 21715, 21716},
        {25, kRows[1], 21722, 21727, "ToggleShowGuides", ShowGuides, 21725, 21726},
        {56, kRows[2], 21780, 21782, "ToggleAnimatorCharts", ShowAnimatorCharts, 21784, 21786},
        {87, kRows[3], 21781, 21783, "ToggleAnimatorDisk", ShowAnimatorDisk, 21785, 21787},
        {118, kRows[4], 21752, 21757, "ToggleShowStencil", (flags & kModeStencil) != 0, 21755, 21756},
        {188, kRows[5], 21731, 21735, "ToggleSafeArea", ShowSafeArea, 21736, 21737},
    };
    for (Line const& l : lines) {
        AIAddCheckBox(r, l.row.check, 70, l.y, GetLocalString(l.name), l.state);
        AISetButtonInfoEx(r, l.row.check, GetLocalString(l.info), l.action);
        // The colour button is a check box without a label; PaintButton gives it its colour
        // further down.
        AIAddCheckBox(r, l.row.colour, 93, l.y, "", 0);
        AISetButtonInfo(r, l.row.colour, GetLocalString(l.colourInfo));
        AIAddTextButton(r, l.row.field, 116, l.y, 36, "");
        AISetTextButtonUnit(r, l.row.field, cWString(GetLocalString(1050), cWString::eDefault));
        AISetButtonInfo(r, l.row.field, GetLocalString(l.fieldInfo));
        AIAddMiniSlider(r, l.row.slider, 155, l.y, "");
    }
    AIAddCheckBox(r, 600, 70, 138, GetLocalString(21760), (flags & kModePaper) != 0);
    AISetButtonInfoEx(r, 600, GetLocalString(21765), "ToggleShowPaper");
    AIAddCheckBox(r, 700, 70, 158, GetLocalString(21770), ShowSelection);
    AISetButtonInfoEx(r, 700, GetLocalString(21771), "ToggleShowSelection");
    AIAddTextButton(r, 305, 70, 208, 82, GetLocalString(21733));
    AISetButtonInfo(r, 305, GetLocalString(21738));
    AISetTextButtonUnit(r, 305, cWString(GetLocalString(1050), cWString::eDefault));
    AIAddMiniSlider(r, 306, 155, 208, "");
    AIAddTextButton(r, 307, 70, 228, 82, GetLocalString(21734));
    AISetButtonInfo(r, 307, GetLocalString(21739));
    AISetTextButtonUnit(r, 307, cWString(GetLocalString(1050), cWString::eDefault));
    AIAddMiniSlider(r, 308, 155, 228, "");
    for (auto [id, y] : {std::pair{51, 48}, {52, 79}, {53, 110}, {50, 180}})
        AIAddHSeparator(r, id, 0, y, 184, "");
    // These helpers write through DisplayReq, which AIDisplayMsg sets on kAIMsgOpened. Without
    // that message the fields would stay blank and the swatches unpainted.
    for (Row const& row : kRows) {
        ShowOpacity(row);
        PaintButton(row);
    }
    ShowBorders();
}

void CloseDisplayPanel()
{
    if (DisplayReq && IsValidReq(DisplayReq))
        AICloseReq(DisplayReq);
}

// Handles the panel's messages and answers 1 to all of them. Slider steps change the stored
// numbers and the text beside them; the overlays are redrawn when the gadget is released, so
// dragging does not redraw at each step.
int AIDisplayMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        DisplayReq = req;
        nDisplayHooks::DispSetPanelToggle(1);
        return 1;
    case kAIMsgAskClose:
        // The position is read while the panel still exists; later openings and the saved
        // preferences use it.
        AIGetReqPos(req, &ReqX, &ReqY);
        nDisplayHooks::DispSetPanelToggle(0);
        DisplayReq = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t)
            AITextFilterIntegerPositif(t->text);
        return 1;
    }
    case kAIMsgMiniSlider: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            return 1;
        if (g->id == 306) {
            SetBorder(&OutBorder, &SAOutBorder, OutBorder + g->step, 0, 49);
            ShowBorders();
        } else if (g->id == 308) {
            SetBorder(&InBorder, &SAInBorder, InBorder + g->step, 1, 50);
            ShowBorders();
        } else if (Row const* row = RowOf(g->id); row && g->id == row->slider) {
            // Steps are in alpha units, not percent, and stop at the ends: 250 plus a step of 10
            // gives 255.
            sgStraight[row->index].a = std::clamp(sgStraight[row->index].a + g->step, 0, 255);
            ShowOpacity(*row);
        }
        return 1;
    }
    case kAIMsgGadgetUp:
        break;
    default:
        return 1;
    }
    auto* g = static_cast<AIGadgetMsg*>(data);
    if (!g)
        return 1;
    switch (g->id) {
    case 104: ToggleShowGrid(); Check(104, ShowGrid); return 1;
    case 204: ToggleShowGuides(); Check(204, ShowGuides); return 1;
    case 214: ToggleAnimatorCharts(); return 1;
    case 219: ToggleAnimatorDisk(); return 1;
    case 301: ToggleSafeArea(); return 1;
    case 501: ToggleDisplayStencil(); return 1;
    case 600: ToggleDisplayPaper(); return 1;
    case 700: ToggleDisplaySelection(); return 1;
    case 305:
        // The wide limits let any reasonable entry through to SetBorder, which does the real
        // clamping. ShowBorders then puts the result back in the field, so typing 80 shows 49.
        SetBorder(&OutBorder, &SAOutBorder, AITextButtonInt(req, 305, -100000, 100000), 0, 49);
        ShowBorders();
        TellGridChange();
        return 1;
    case 307:
        SetBorder(&InBorder, &SAInBorder, AITextButtonInt(req, 307, -100000, 100000), 0, 49);
        ShowBorders();
        TellGridChange();
        return 1;
    case 306:
    case 308:
        TellGridChange();
        return 1;
    default:
        break;
    }
    // The check boxes and borders have returned by now; what is left is a row's colour button,
    // opacity field or released slider.
    Row const* row = RowOf(g->id);
    if (!row)
        return 1;
    if (g->id == row->colour) {
        // The picker replaces red, green and blue only, so the row keeps its opacity. If it
        // returns 0, the old colour stays.
        cPickSwatch c{req, g->id, 4, 0};
        if (AIPickColor(FPickSwatch, &c)) {
            sgStraight[row->index].r = int(nPixel::Red(c.colour));
            sgStraight[row->index].g = int(nPixel::Green(c.colour));
            sgStraight[row->index].b = int(nPixel::Blue(c.colour));
        }
        PaintButton(*row);
    } else if (g->id == row->field) {
        // The typed percentage is shown as it is, not through ShowOpacity: 50 is stored as alpha
        // 127, and 127 / 2.55 would be cut to 49.
        const int pct = std::clamp(AITextButtonInt(req, row->field, -100000, 100000), 0, 100);
        sgStraight[row->index].a = static_cast<int>(pct * 2.55);
        char b[16];
        std::snprintf(b, sizeof b, "%d", pct);
        AISetTextButton(req, row->field, cWString(b, cWString::eDefault));
    }
    // A released slider has no branch above; its alpha was set during the drag and reaches the
    // live colour here.
    ApplyGGColor();
    if (row->index == 3)
        RegenerateIfStencil();
    else
        TellGridChange();
    return 1;
}

// Reads the panel's place, the overlay colours, the switches and the borders, each with a default
// for a missing key.
void LoadDisplayOptionsPrefs()
{
    int x = 0, y = 0;
    AIReqDefaultPos(&x, &y, 185, 250);
    ReqX = TextInt(Pref("WIN_X", std::to_string(x).c_str()).c_str());
    ReqY = TextInt(Pref("WIN_Y", std::to_string(y).c_str()).c_str());
    AIFitStoredPos(&ReqX, &ReqY, 185, 250, 0);
    AnimChartsColor = ReadPrefColour(Pref("COLORANIMATORCHARTS", "64 64 64 128").c_str());
    AnimDiskColor = ReadPrefColour(Pref("COLORANIMATORDISK", "64 64 64 128").c_str());
    SafeAreaColor = ReadPrefColour(Pref("COLORSAFEAREA", "64 64 64 128").c_str());
    ShowSafeArea = TextInt(Pref("SHOWSAFEAREA", "0").c_str());
    // Borders outside what the panel allows are brought into it.
    SetBorder(&OutBorder, &SAOutBorder, TextInt(Pref("OUTBORDER", "5").c_str()), 0, 49);
    SetBorder(&InBorder, &SAInBorder, TextInt(Pref("INBORDER", "10").c_str()), 0, 50);
    ShowAnimatorCharts = TextInt(Pref("SHOWANIMATORCHARTS", "0").c_str());
    // Only the user's setting is kept: bit 1 says that a rotation is under way,
    // which no stored value can (a stored 3 would show the disk for good).
    ShowAnimatorDisk = TextInt(Pref("SHOWANIMATORDISK", "1").c_str()) & 1;
    // Has to stay last: OpenDisplayPanel copies the colours and switches into the gadgets, so they
    // must be loaded first.
    if (strcasecmp(Pref("Display", "OFF").c_str(), "ON") == 0)
        OpenDisplayPanel();
}

// The order matters. Whether the panel is open is written before closing it, because the close
// message clears DisplayReq; the position is written afterwards, because the same message stores
// it in ReqX and ReqY.
void SaveDisplayOptionsPrefs()
{
    Save("Display", DisplayReq ? "ON" : "OFF");
    CloseDisplayPanel();
    Save("WIN_X", std::to_string(ReqX));
    Save("WIN_Y", std::to_string(ReqY));
    Save("SHOWANIMATORCHARTS", std::to_string(ShowAnimatorCharts));
    Save("SHOWANIMATORDISK", std::to_string(ShowAnimatorDisk & 1));
    Save("SHOWSAFEAREA", std::to_string(ShowSafeArea));
    Save("OUTBORDER", std::to_string(OutBorder));
    Save("INBORDER", std::to_string(InBorder));
    Save("COLORSAFEAREA", ColourText(SafeAreaColor));
    Save("COLORANIMATORCHARTS", ColourText(AnimChartsColor));
    Save("COLORANIMATORDISK", ColourText(AnimDiskColor));
}

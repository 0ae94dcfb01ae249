/*
 * Runs the small settings panel for the shape modes: the kind of circle, the kind of spline and an
 * X/Y offset. The offset can be typed, stepped with the mini sliders or dragged out on the image,
 * and all three ways end in PantoX and PantoY. Dragging runs as a meta function made of
 * AddMetaPanto, QuitMetaPanto and HudMetaPanto, which share GPhase and the Down and TempPanto
 * points. SSettingsReq is non-null while the panel is open, and the display helpers do nothing
 * without it. Position, modes and offset are loaded and saved under the ShapeSettings preferences.
 */
#include "tools/shapesettings.h"

#include "core/localstring.h"
#include "core/point2d.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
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
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"
#include "tools/mainpanel.h"
#include "tools/metafonction.h"
#include "tools/toolhooks.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <strings.h>

int CircleMode = 0;
int gSplineMode = 0;

namespace {

constexpr int kW = 185, kH = 121;
// Ids of the gadgets that the code reads, updates or reacts to; labels and other passive gadgets
// use plain numbers in the opening function.
enum : int { kCircle = 11, kSpline = 21, kPlace = 31, kFieldX = 32, kFieldY = 33, kSliderX = 35, kSliderY = 36 };

HReq* SSettingsReq = nullptr;
int ReqX = 100, ReqY = 100;
// 0 while a placement waits for the button, 1 once the press has fixed the starting point.
int GPhase = 0;
// Down is where the drag began and TempPanto the latest pointer position. Their difference is the
// offset, which reaches PantoX and PantoY only on release.
int DownX = 0, DownY = 0;
int TempPantoX = 0, TempPantoY = 0;

void ShowField(int id, int value)
{
    if (SSettingsReq)
        AISetTextButtonEx(SSettingsReq, id, "%d", value);
}

void ShowModes()
{
    if (!SSettingsReq)
        return;
    // A mode other than 0 or 1 has no name, so the button keeps its present text.
    if (CircleMode == 0 || CircleMode == 1)
        AIChangeButtonName(SSettingsReq, kCircle, GetLocalString(CircleMode ? 22941 : 22940));
    if (gSplineMode == 0 || gSplineMode == 1)
        AIChangeButtonName(SSettingsReq, kSpline, GetLocalString(gSplineMode ? 22944 : 22943));
}

// A two-line popup for a mode; the chosen line, or the mode kept.
int ChooseMode(int first, int second, int current)
{
    PopTool pop;
    pop.AddLine(GetLocalString(first), 0, current == 0 ? kPopChecked : 0, nullptr);
    pop.AddLine(GetLocalString(second), 1, current == 1 ? kPopChecked : 0, nullptr);
    const int chosen = AIOpenPopup(pop.GetPop(), current == 1 ? 1 : 0);
    // Any result other than the two lines, such as a dismissed popup, keeps the current mode, so
    // callers can assign the return value without a check.
    return chosen == 0 || chosen == 1 ? chosen : current;
}

// Filters the text down to an integer before converting it. Callers write the number back to the
// field, so it shows exactly what was stored.
int FieldValue(HReq* req, int id)
{
    cWString text = AIGetTextButton(req, id);
    AITextFilterInteger(text);
    return text.ToInt();
}

void RefreshOverlay()
{
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshHud();
}

int ReadInt(char const* key, int def)
{
    // The default travels as text because the preference call takes its fallback as a string. The
    // longest 32-bit value, -2147483648, needs 12 bytes with its terminator and fits either
    // buffer.
    char b[64], d[32];
    std::snprintf(d, sizeof d, "%d", def);
    nPlatformHooks::LoadPrefString(L"ShapeSettings", cWString(key, cWString::eDefault), b, cWString(d, cWString::eDefault),
                   sizeof b);
    return TextInt(b);
}

void WriteInt(char const* key, int value)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", value);
    nPlatformHooks::SavePrefString(L"ShapeSettings", cWString(key, cWString::eDefault), cWString(b, cWString::eDefault));
}

} // namespace

bool ShapeSettingsPanelIsOpen()
{
    return SSettingsReq != nullptr;
}

void OpenShapeSettingsPanel()
{
    // Only one panel exists at a time: an open one is brought forward instead of being built
    // again.
    if (SSettingsReq && IsValidReq(SSettingsReq)) {
        AIReqToFront(SSettingsReq, 1);
        return;
    }
    HReq* r = AIOpenReq(kW, kH, ReqX, ReqY, 0, GetLocalString(22900), AISettingsMsg);
    if (!r)
        return;
    // ShowModes and ShowField write through this pointer, so it must be set before they fill the
    // gadgets, which are created with empty text.
    SSettingsReq = r;
    AIAddFlatButton(r, 10, 4, 5, 57, 0, GetLocalString(22910));
    AIAddPopupButton(r, kCircle, 62, 5, 113, 0, "");
    AISetButtonInfo(r, kCircle, GetLocalString(22950));
    AIAddFlatButton(r, 20, 4, 27, 57, 0, GetLocalString(22911));
    AIAddPopupButton(r, kSpline, 62, 27, 113, 0, "");
    AISetButtonInfo(r, kSpline, GetLocalString(22992));
    AIAddHSeparator(r, 1000, 0, 49, 184, nullptr);
    AIAddFlatButton(r, 30, 12, 57, 50, 0, GetLocalString(22922));
    AIAddStatButton(r, kPlace, 62, 57, 113, 0, GetLocalString(22923));
    AISetButtonInfoEx(r, kPlace, GetLocalString(22953), "ChangePanto");
    AIAddInvertButton(r, 37, 62, 77, 19, 0, GetLocalString(22924));
    AIAddTextButton(r, kFieldX, 84, 77, 69, "");
    AISetButtonInfo(r, kFieldX, GetLocalString(22954));
    AIAddMiniSlider(r, kSliderX, 156, 77, "");
    AIAddInvertButton(r, 38, 62, 97, 19, 0, GetLocalString(22925));
    AIAddTextButton(r, kFieldY, 84, 97, 69, "");
    AISetButtonInfo(r, kFieldY, GetLocalString(22955));
    AIAddMiniSlider(r, kSliderY, 156, 97, "");
    ShowModes();
    ShowField(kFieldX, PantoX);
    ShowField(kFieldY, PantoY);
    // A placement can be started without the panel, so the button has to pick up one that is
    // already running.
    AIChangeStatButton(r, kPlace, GetMeta() == AddMetaPanto ? 1 : 0);
}

void CloseShapeSettingsPanel()
{
    if (SSettingsReq && IsValidReq(SSettingsReq))
        AICloseReq(SSettingsReq);
}

// Popup buttons act on the press, while fields and the placement button act on the release. The
// gadget messages ignore null data.
int AISettingsMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        SSettingsReq = req;
        nToolHooks::PanelToggle(kToolPanelShapeCfg, 1);
        break;
    case kAIMsgAskClose:
        AIGetReqPos(req, &ReqX, &ReqY);
        // A running placement ends while SSettingsReq is still set, because QuitMetaPanto resets
        // the button and fields only when there is a panel.
        if (GetMeta() == AddMetaPanto)
            FaitMetaFonction(nullptr, nullptr);
        nToolHooks::PanelToggle(kToolPanelShapeCfg, 0);
        SSettingsReq = nullptr;
        break;
    case kAIMsgValidateText:
        if (auto* t = static_cast<AITextMsg*>(data); t && (t->id == kFieldX || t->id == kFieldY))
            AITextFilterInteger(t->text);
        break;
    case kAIMsgGadgetDown: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            break;
        if (g->id == kCircle) {
            CircleMode = ChooseMode(22940, 22941, CircleMode);
            ShowModes();
            // Called even if the popup left the mode as it was, so choosing the same kind again
            // still selects the circle shape.
            SelectCircleShape();
        } else if (g->id == kSpline) {
            gSplineMode = ChooseMode(22943, 22944, gSplineMode);
            ShowModes();
            SelectSplineShape();
        }
        break;
    }
    case kAIMsgGadgetUp: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            break;
        if (g->id == kFieldX) {
            PantoX = FieldValue(req, kFieldX);
            ShowField(kFieldX, PantoX);
        } else if (g->id == kFieldY) {
            PantoY = FieldValue(req, kFieldY);
            ShowField(kFieldY, PantoY);
        } else if (g->id == kPlace) {
            ChangePantoPosition();
        }
        break;
    }
    case kAIMsgMiniSlider: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            break;
        if (g->id == kSliderX) {
            // The step is signed and is added to the offset without a range limit.
            PantoX += g->step;
            ShowField(kFieldX, PantoX);
        } else if (g->id == kSliderY) {
            PantoY += g->step;
            ShowField(kFieldY, PantoY);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

// Works as a toggle: a second call during a placement ends it and leaves the stored offset
// unchanged.
void ChangePantoPosition()
{
    if (GetMeta() == AddMetaPanto) {
        FaitMetaFonction(nullptr, nullptr);
        return;
    }
    if (SSettingsReq)
        AIChangeStatButton(SSettingsReq, kPlace, 1);
    GPhase = 0;
    // Both points start at the pointer, so the reticule has a valid position before the first
    // AddMetaPanto call.
    DownX = TempPantoX = X;
    DownY = TempPantoY = Y;
    FaitMetaFonctionEx(AddMetaPanto, QuitMetaPanto, nullptr, HudMetaPanto);
}

// Called repeatedly during a placement, it reads the button state each time: it follows the
// pointer until the press, tracks the drag, then commits on release. A press at (120, 80) dragged
// to (150, 60) stores PantoX = 30 and PantoY = -20.
int AddMetaPanto()
{
    // Tested first, so BoutonD cancels even in the middle of a drag; PantoX and PantoY have not
    // been written by then.
    if (BoutonD) {
        FaitMetaFonction(nullptr, nullptr);
        return 0;
    }
    if (BoutonG) {
        TempPantoX = X;
        TempPantoY = Y;
        // The anchor is taken only on the first call with the button held; later calls move just
        // the far end.
        if (GPhase == 0) {
            DownX = X;
            DownY = Y;
            GPhase = 1;
        }
        // Shows a provisional offset only. The stored one stays as it was, so a cancelled drag has
        // nothing to undo.
        ShowField(kFieldX, TempPantoX - DownX);
        ShowField(kFieldY, TempPantoY - DownY);
        RefreshOverlay();
        return 0;
    }
    if (GPhase == 0) {
        TempPantoX = X;
        TempPantoY = Y;
        RefreshOverlay();
        return 0;
    }
    // Reached when the button is up after a drag. The offset uses the last position seen with the
    // button held, so a click without movement stores 0, 0.
    PantoX = TempPantoX - DownX;
    PantoY = TempPantoY - DownY;
    ShowField(kFieldX, PantoX);
    ShowField(kFieldY, PantoY);
    FaitMetaFonction(nullptr, nullptr);
    return 0;
}

void QuitMetaPanto()
{
    if (SSettingsReq) {
        AIChangeStatButton(SSettingsReq, kPlace, 0);
        // A placement that ended without its release shows the offset it kept.
        ShowField(kFieldX, PantoX);
        ShowField(kFieldY, PantoY);
    }
    // Reset even without a panel, so the next placement waits for a new press and no line is drawn
    // from an old anchor.
    GPhase = 0;
}

void HudMetaPanto(cHudContext* hud)
{
    if (!hud)
        return;
    hud->DrawReticule(cPoint2D(TempPantoX, TempPantoY), nPixel::Make(255, 255, 255, 0));
    // Before the press there is no anchor to draw from, so only the reticule appears.
    if (GPhase == 1)
        hud->DrawLine(cPoint2D(DownX, DownY), cPoint2D(TempPantoX, TempPantoY), nPixel::Make(255, 255, 0, 0));
}

void LoadShapeSettingsPrefs()
{
    int dx = 0, dy = 0;
    // The default position serves as the fallback for both coordinates, and the result is then
    // fitted for a panel of this size.
    AIReqDefaultPos(&dx, &dy, kW, kH);
    ReqX = ReadInt("WIN_X", dx);
    ReqY = ReadInt("WIN_Y", dy);
    AIFitStoredPos(&ReqX, &ReqY, kW, kH, 0);
    // Only 0 and 1 name a kind; an edited file's other values fall back to 0.
    CircleMode = ReadInt("CircleMode", 0);
    if (CircleMode != 0 && CircleMode != 1)
        CircleMode = 0;
    gSplineMode = ReadInt("SplineMode", 0);
    if (gSplineMode != 0 && gSplineMode != 1)
        gSplineMode = 0;
    PantoX = ReadInt("PantoX", 0);
    PantoY = ReadInt("PantoY", 0);
    char b[32];
    nPlatformHooks::LoadPrefString(L"ShapeSettings", L"Display", b, L"OFF", sizeof b);
    // Opening comes last because the panel takes its position, mode names and field values from
    // the variables loaded above.
    if (strcasecmp(b, "ON") == 0)
        OpenShapeSettingsPanel();
}

void SaveShapeSettingsPrefs()
{
    // Written before the panel closes, since closing clears SSettingsReq and would always record
    // OFF.
    nPlatformHooks::SavePrefString(L"ShapeSettings", L"Display", SSettingsReq ? L"ON" : L"OFF");
    CloseShapeSettingsPanel();
    // The position follows the close, because the close message is what copies the panel's last
    // place into ReqX and ReqY.
    WriteInt("WIN_X", ReqX);
    WriteInt("WIN_Y", ReqY);
    WriteInt("CircleMode", CircleMode);
    WriteInt("SplineMode", gSplineMode);
    WriteInt("PantoX", PantoX);
    WriteInt("PantoY", PantoY);
}

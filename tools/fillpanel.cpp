/*
 * Builds the settings panel of a fill tool and turns its gadget messages into changes of the tool
 * record and of the gradient and brush mapping state that the fill tools share. OpenFillTool lays
 * out the gadgets, with extra rows when FloodKind is nonzero, and stores the context in the
 * panel's userData, through which FillPanelMessage finds the tool again. Numbers are clamped,
 * stored and then written back, so the panel shows the value really kept. FillReq and sgPanelOwner
 * name the open panel and its tool; both are set while opening and cleared on closing.
 */
#include "tools/fillpanel.h"

#include "blend/toolcontext.h"
#include "colour/gradient.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/tooldry.h"
#include "tools/toolsettings.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The flood panel is taller because it has the source, mode, gap, expansion and tolerance rows.
// OpenFillTool moves the rows below them down by its own offset d, so a row added there means
// changing both the height and d.
constexpr int kFillHeight = 328, kFloodHeight = 436;
// The tool whose Panel the open panel is (the context's tool may change meanwhile).
fill16Tool* sgPanelOwner = nullptr;

ToolContext* Context(HReq* req)
{
    // Messages that arrive before OpenFillTool has stored userData, or that come without a panel,
    // fall back to the shared context.
    if (req && req->userData)
        return static_cast<ToolContext*>(req->userData);
    return &HImage.ToolCtx;
}

fill16Tool* Tool(HReq* req)
{
    // Null when the context's current tool is not a fill tool, which can happen while the panel is
    // still open; FillPanelMessage tests for it before it touches a setting.
    return AsFillTool(Context(req)->Tool);
}

void SetReal(HReq* req, int id, double v, char const* format)
{
    if (!req)
        return;
    char b[64];
    // The format must take exactly one double, as "%.2f" does.
    std::snprintf(b, sizeof b, format, v);
    // The decimal separator stays a full stop whatever the locale.
    for (char* c = b; *c; ++c)
        if (*c == ',')
            *c = '.';
    AISetTextButton(req, id, cWString(b, cWString::eDefault));
}

void Label(HReq* r, int id, int text)
{
    // The text goes through "%s" so that a percent sign in a translated label is not read as a
    // format.
    AISetButtonName(r, id, 4, "%s", GetLocalString(text));
}

void Info(HReq* r, int id, int text)
{
    AISetButtonInfo(r, id, GetLocalString(text));
}

void TextField(HReq* r, int id, int x, int y, int label, int info)
{
    // A numeric field takes two ids: the text at id and its small slider at id + 1. Field 80 thus
    // has slider 81, which is the id the kAIMsgMiniSlider cases answer to.
    AIAddTextButton(r, id, x, y, 68, "");
    Label(r, id, label);
    Info(r, id, info);
    AIAddMiniSlider(r, id + 1, 155, y, "");
}

void CheckBox(HReq* r, int id, int x, int y, int label, int info, int on)
{
    AIAddCheckBox(r, id, x, y, GetLocalString(label), on);
    Info(r, id, info);
}

void FlatLabel(HReq* r, int id, int x, int y, int label)
{
    AIAddFlatButton(r, id, x, y, 50, 0, "");
    AISetButtonName(r, id, 2, "%s", GetLocalString(label));
}

// A geometry icon of the interface sheet as a 25 x 25 picture.
RGBABlock* GeometryIcon(int geometry)
{
    static MenuImage* const icons[] = {&ImageGRAD01, &ImageGRAD02, &ImageGRAD03, &ImageGRAD04, &ImageGRAD05};
    RGBABlock* b = AllocBlock(25, 25);
    if (!b)
        return nullptr;
    const MenuImage& m = *icons[geometry];
    HCopyBlock8Trans(m.x, m.y, b, (25 - m.width) / 2, (25 - m.height) / 2, m.width, m.height);
    return b;
}

int BrushModeText(int mode)
{
    // The text numbers do not follow the order of the modes, so this table is used instead of a
    // sum such as firstText + mode. 0 stands for an unknown mode, and callers leave their button
    // unchanged on it.
    switch (mode) {
    case 0: return 24032;
    case 1: return 24031;
    case 2: return 24033;
    default: return 0;
    }
}

// A popup of consecutive texts with values 0 .. n - 1; the choice or -1.
int ChooseOf(int firstText, int n, int current)
{
    // The texts must be numbered in a row from firstText: with 22930, choice 2 shows text 22932.
    // Any result outside 0 .. n - 1 becomes -1, which callers take as "keep the current value".
    PopTool pop;
    for (int i = 0; i < n; ++i)
        pop.AddLine(GetLocalString(firstText + i), i, 0, nullptr);
    const int choice = AIOpenPopup(pop.GetPop(), current);
    return choice >= 0 && choice < n ? choice : -1;
}

void StepInt(HReq* req, int id, int& value, int step, int lo, int hi)
{
    // Changes the tool's own field through the reference and then shows it. With lo 0, a value of
    // 1 and a step of -3 gives 0, not -2.
    value = std::clamp(value + step, lo, hi);
    FillPanelSetInt(req, id, value);
}

} // namespace

void FillPanelSetInt(HReq* req, int id, int value)
{
    if (!req)
        return;
    char b[16];
    // One byte is held back for the closing zero. The longest int, -2147483648, has 11 characters,
    // so the conversion cannot run out of room.
    const auto r = std::to_chars(b, b + sizeof b - 1, value);
    *r.ptr = 0;
    AISetTextButton(req, id, cWString(b, cWString::eDefault));
}

void FillPanelSetReal(HReq* req, int id, double value)
{
    SetReal(req, id, value, "%.2f");
}

void CheckRange(HReq* req, int geometry)
{
    if (!req)
        return;
    // The five buttons, ids 11 .. 15, act as one choice: all are released first, then one is
    // pressed. Geometry 3 presses button 14.
    for (int k = 0; k < 5; ++k)
        AIChangeStatButton(req, 11 + k, 0);
    if (geometry >= 0 && geometry <= 4)
        AIChangeStatButton(req, 11 + geometry, 1);
}

void RetraceFillPopup(HReq* req, int mode)
{
    // Uses the same numbering as the popup opened for gadget 131, so button and popup show the
    // same text for a mode. A mode outside 0 .. 4 leaves the button as it was.
    if (req && mode >= 0 && mode <= 4)
        AIChangeButtonName(req, 131, GetLocalString(22930 + mode));
}

void RetraceFloodSrcPopup(HReq* req, eFloodSrc source)
{
    if (req && source >= 0 && source <= 3)
        AIChangeButtonName(req, 133, GetLocalString(22935 + source));
}

void DrawBWPopup01(HReq* req, int mode)
{
    if (req && BrushModeText(mode))
        AIChangeButtonName(req, 31, GetLocalString(BrushModeText(mode)));
}

void DrawBWPopup02(HReq* req, int mode)
{
    if (req && BrushModeText(mode))
        AIChangeButtonName(req, 33, GetLocalString(BrushModeText(mode)));
}

int BrushWrappingPopUp(HReq*, int current)
{
    // ChooseOf does not fit here because the texts are not in mode order. Leaving the popup
    // returns current rather than -1, so the caller can assign the result without a test.
    PopTool pop;
    for (int mode : {0, 1, 2})
        pop.AddLine(GetLocalString(BrushModeText(mode)), mode, 0, nullptr);
    const int choice = AIOpenPopup(pop.GetPop(), current);
    return choice >= 0 && choice <= 2 ? choice : current;
}

void UpdateToolFillOpacityPreview()
{
    if (FillReq)
        AIChangeButtonImage(FillReq, 51, DrawOpacityPreview(64), 0);
}

void OpenFillTool(ToolContext* ctx)
{
    // A context without a fill tool opens nothing. A tool whose panel is already open only has it
    // brought forward, so its gadgets are not built twice.
    fill16Tool* t = AsFillTool(ctx ? ctx->Tool : nullptr);
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    // One fill panel at a time: another fill tool's panel closes.
    if (sgPanelOwner && sgPanelOwner != t && sgPanelOwner->Panel)
        AICloseReq(sgPanelOwner->Panel);
    const bool flood = t->FloodKind != 0;
    HReq* r = AIOpenToolFillReq(flood ? kFloodHeight : kFillHeight, FillPanelMessage);
    // Stored before the null test, so after a failed opening the tool has no panel and the next
    // call tries again.
    t->Panel = r;
    if (!r)
        return;
    sgPanelOwner = t;
    r->userData = ctx;
    AIRenameReq(r, GetLocalString(24000));
    InstallOpacityLIST(t->OpacityMapping);
    AIAddHSeparator(r, 5, 0, 5, 184, "");
    TextField(r, 80, 84, 13, 24010, 24060);
    TextField(r, 90, 84, 33, 23252, 23452);
    AISetTextButtonUnit(r, 90, cWString(GetLocalString(1050), cWString::eDefault));
    SetReal(r, 80, t->Smooth, "%.02f");
    SetReal(r, 90, t->Opacity, "%.02f");
    if (!flood) {
        CheckBox(r, 71, 84, 53, 23259, 23459, t->AntiAlias);
    } else {
        AIAddHSeparator(r, 20, 0, 53, 184, "");
        AIAddPopupButton(r, 133, 62, 61, 113, 0, "");
        Info(r, 133, 22957);
        FlatLabel(r, 132, 12, 61, 22927);
        AIAddPopupButton(r, 131, 62, 81, 113, 0, "");
        Info(r, 131, 22951);
        FlatLabel(r, 130, 12, 81, 22920);
        TextField(r, 100, 84, 101, 22945, 22995);
        TextField(r, 110, 84, 121, 22926, 22956);
        TextField(r, 120, 84, 141, 22921, 22952);
        FillPanelSetInt(r, 100, t->Gap);
        FillPanelSetInt(r, 110, t->Expand);
        FillPanelSetInt(r, 120, t->Range);
        CheckBox(r, 125, 155, 161, 22928, 22958, t->AutoPickColor);
        RetraceFloodSrcPopup(r, t->FloodSource);
        RetraceFillPopup(r, t->MatchMode);
    }
    // Moves the rows both panels share below the flood rows: the gradient check box sits at y = 83
    // for the fill tool and at 83 + 106 = 189 for the flood tool.
    const int d = flood ? 106 : 0;
    AIAddHSeparator(r, 40, 0, 75 + d, 184, "");
    CheckBox(r, 10, 155, 83 + d, 23257, 24062, t->UseGradient);
    AIAddInvertButton(r, 16, 9, 103 + d, 165, 0, nullptr);
    Info(r, 16, 23404);
    AISetRightButtonMode(r, 16, 1);
    static constexpr int kGeometryX[] = {9, 44, 78, 113, 148};
    for (int k = 0; k < 5; ++k) {
        AIAddStatButton(r, 11 + k, kGeometryX[k], 123 + d, 25, 25, "");
        Info(r, 11 + k, 24050 + k);
        if (RGBABlock* icon = GeometryIcon(k))
            AIChangeButtonImage(r, 11 + k, icon, 0);
    }
    AIAddHSeparator(r, 60, 0, 154 + d, 184, "");
    CheckBox(r, 30, 155, 162 + d, 24011, 24061, BWR_active);
    AIAddPopupButton(r, 31, 62, 182 + d, 112, 0, "");
    Info(r, 31, 24063);
    FlatLabel(r, 32, 9, 182 + d, 24012);
    AIAddPopupButton(r, 33, 62, 202 + d, 112, 0, "");
    Info(r, 33, 24064);
    FlatLabel(r, 34, 9, 202 + d, 24013);
    AIAddHSeparator(r, 61, 0, 224 + d, 184, "");
    CheckBox(r, 50, 155, 232 + d, 24014, 24065, t->MapOpacity);
    AIAddInvertButton(r, 51, 106, 252 + d, 68, 68, nullptr);
    Info(r, 51, 24070);
    AIChangeButtonImage(r, 51, DrawOpacityPreview(64), 0);
    DrawBWPopup01(r, CurrentBWWidth);
    DrawBWPopup02(r, CurrentBWHeight);
    CheckRange(r, CurrentRange);
    // FillReq must be set before TraceGradient, which draws nothing while it is null.
    FillReq = r;
    TraceGradient(ctx);
    MakeModePop(t);
}

int FillPanelMessage(HReq* req, int message, void* data)
{
    fill16Tool* t = Tool(req);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        FillReq = req;
        return 1;
    case kAIMsgAskClose:
        // The owner is checked apart from t because the context may hold another tool by now.
        // Without this the owner would keep a pointer to a closed panel, and OpenFillTool would
        // try to bring that panel forward.
        if (sgPanelOwner && sgPanelOwner->Panel == req) {
            sgPanelOwner->Panel = nullptr;
            sgPanelOwner = nullptr;
        }
        if (t && t->Panel == req)
            t->Panel = nullptr;
        FillReq = nullptr;
        CloseOpacityMappingWindow();
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && (m->id == 80 || m->id == 90))
            AITextFilterReelPositif(m->text);
        else if (m && (m->id == 100 || m->id == 110 || m->id == 120))
            AITextFilterIntegerPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown:
        if (!g || !t)
            return 1;
        // Popups open on the press; check boxes, buttons and text fields are handled on release.
        // The gradient bar uses both: button bit 1 picks a gradient here, button bit 2 opens the
        // gradient on release.
        switch (g->id) {
        case 31:
            CurrentBWWidth = BrushWrappingPopUp(req, CurrentBWWidth);
            DrawBWPopup01(req, CurrentBWWidth);
            break;
        case 33:
            CurrentBWHeight = BrushWrappingPopUp(req, CurrentBWHeight);
            DrawBWPopup02(req, CurrentBWHeight);
            break;
        case 16:
            if (t->UseGradient && (g->buttons & 1))
                ChooseGradient();
            break;
        case 131: {
            const int m = ChooseOf(22930, 5, t->MatchMode);
            // Leaving the popup gives -1 and keeps the mode; a valid choice updates the tool and
            // the button together.
            if (m >= 0) {
                t->MatchMode = m;
                RetraceFillPopup(req, m);
            }
            break;
        }
        case 133: {
            const int s = ChooseOf(22935, 4, t->FloodSource);
            if (s >= 0) {
                t->FloodSource = static_cast<eFloodSrc>(s);
                RetraceFloodSrcPopup(req, t->FloodSource);
            }
            break;
        }
        default:
            break;
        }
        return 1;
    case kAIMsgGadgetUp:
        if (!g || !t)
            return 1;
        switch (g->id) {
        case 10:
            ToolDry(3);
            t->UseGradient = !t->UseGradient;
            // Gradient and brush mapping exclude each other. Switching one on switches the other
            // off, both in the state and in its check box; cases 11 .. 15 and 30 keep the same
            // rule.
            if (t->UseGradient && BWR_active) {
                BWR_active = 0;
                AIChangeCheckBox(req, 30, 0);
            }
            ToolDry(3);
            break;
        case 11: case 12: case 13: case 14: case 15:
            // Picking a geometry also switches the gradient on, so the choice takes effect at
            // once. The geometry is the id less 11: button 13 selects geometry 2.
            if (!t->UseGradient) {
                BWR_active = 0;
                AIChangeCheckBox(req, 30, 0);
                t->UseGradient = 1;
                AIChangeCheckBox(req, 10, 1);
                ToolDry(3);
            }
            CurrentRange = g->id - 11;
            CheckRange(req, CurrentRange);
            break;
        case 16:
            if (t->UseGradient && (g->buttons & 2))
                nToolHooks::OpenGradient();
            break;
        case 30:
            BWR_active = !BWR_active;
            if (t->UseGradient && BWR_active) {
                t->UseGradient = 0;
                AIChangeCheckBox(req, 10, 0);
            }
            ToolDry(3);
            break;
        case 50:
            t->MapOpacity = !t->MapOpacity;
            break;
        case 51:
            // Opening the mapping editor switches opacity mapping on as well, whatever it was
            // before; gadget 50 is the one that toggles it.
            t->MapOpacity = 1;
            AIChangeCheckBox(req, 50, 1);
            OpenEditOpacityMapping();
            break;
        case 71:
            ToolDry(3);
            t->AntiAlias = !t->AntiAlias;
            if (FillReq)
                AIChangeCheckBox(FillReq, 71, t->AntiAlias);
            break;
        case 80:
            t->Smooth = std::clamp(AITextButtonReal(req, 80), 0.0, kFillSmoothMax);
            SetReal(req, 80, t->Smooth, "%.02f");
            break;
        case 90:
            // A typed 250 becomes 100 and a typed 0 becomes 1. The table must be rebuilt with each
            // change, since FillBlend reads the table and not Opacity itself.
            t->Opacity = std::clamp(AITextButtonReal(req, 90), 1.0, 100.0);
            SetReal(req, 90, t->Opacity, "%.2f");
            FillRebuildOpacityTable(t);
            break;
        case 100:
            t->Gap = std::clamp(AITextButtonInt(req, 100, -1000000, 1000000), 0, kFillGapMax);
            FillPanelSetInt(req, 100, t->Gap);
            break;
        case 110:
            t->Expand = std::clamp(AITextButtonInt(req, 110, -1000000, 1000000), -kFillExpandMax, kFillExpandMax);
            FillPanelSetInt(req, 110, t->Expand);
            break;
        case 120:
            t->Range = std::clamp(AITextButtonInt(req, 120, -1000000, 1000000), 0, kFillRangeMax);
            FillPanelSetInt(req, 120, t->Range);
            break;
        case 125:
            t->AutoPickColor = !t->AutoPickColor;
            break;
        default:
            break;
        }
        // Runs after each release because the draw-mode tables depend on UseGradient and
        // BWR_active, which several of the cases above change.
        MakeModePop(t);
        return 1;
    case kAIMsgMiniSlider:
        if (!g || !t)
            return 1;
        // Sliders send their own id, one above the text field they change; the field's id is the
        // one passed on for writing the new value.
        switch (g->id) {
        case 81:
            t->Smooth = std::clamp(t->Smooth + g->step, 0.0, kFillSmoothMax);
            SetReal(req, 80, t->Smooth, "%.02f");
            break;
        case 91:
            t->Opacity = std::clamp(t->Opacity + g->step, 1.0, 100.0);
            SetReal(req, 90, t->Opacity, "%.2f");
            FillRebuildOpacityTable(t);
            break;
        case 101: StepInt(req, 100, t->Gap, g->step, 0, kFillGapMax); break;
        case 111: StepInt(req, 110, t->Expand, g->step, -kFillExpandMax, kFillExpandMax); break;
        case 121: StepInt(req, 120, t->Range, g->step, 0, kFillRangeMax); break;
        default: break;
        }
        return 1;
    default:
        return 1;
    }
}

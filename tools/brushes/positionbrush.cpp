#include "tools/brushes/positionbrush.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "requester/textfilters.h"
#include "tools/brushes/positionrender.h"
#include "tools/compass.h"
#include "tools/newfoncdraw.h"
#include "tools/toolsettings.h"
#include "tools/positionmodes.h"
#include "tools/passivetool.h"
#include "tools/brushes/brushmodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numbers>

namespace nPositionBrush {

constexpr double kMinScale = 0.01, kMaxScale = 10000;

Posbrush16Tool* AsPos(NewTool* tool)
{
    return tool && tool->Edit == EditPosTool ? static_cast<Posbrush16Tool*>(tool) : nullptr;
}

Posbrush16Tool* ContextPos(ToolContext* ctx)
{
    return ctx ? AsPos(ctx->Tool) : nullptr;
}

// The two draw modes, built once; the labels are fetched again for every new tool.
constexpr BrushModeLine kPositionModes[] = {{kPositionPlainMode, 23940, "normal"}, {kPositionFilteredMode, 23941, "repeat"}};

Pop* ModeTable()
{
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, kPositionModes);
    return lists.localised;
}

void Show(HReq* r, int id, double value)
{
    if (r)
        AISetTextButtonEx(r, id, "%.2f", value);
}

void ShowValues(HReq* r, PositionParams const& p)
{
    Show(r, 10, p.x);
    Show(r, 20, p.y);
    Show(r, 30, p.scale);
    Show(r, 50, p.angle);
}

void Push(Posbrush16Tool* t)
{
    PosShapeSetParam(&t->Params);
}

void PosDot(ToolContext* ctx, cPointDevice*, int flags)
{
    Posbrush16Tool* t = ContextPos(ctx);
    if (!t)
        return;
    PositionParams const& p = t->Params;
    int const image = flags & 4 ? 0 : p.image;
    int const mask = flags & 2 ? 0 : p.mask;
    if (!image && !mask)
        return;
    if (t->DrawMode != kPositionPlainMode && t->DrawMode != kPositionFilteredMode)
        return;
    // A scale of 0 has no size to sample from: the page is left as it is.
    if (!(p.scale > 0) || !std::isfinite(p.scale) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
        !std::isfinite(p.angle))
        return;
    RenderPosition(ctx, p.x, p.y, p.angle * std::numbers::pi / 180.0, p.scale / 100.0, image, mask,
                   t->DrawMode == kPositionFilteredMode);
}

void ResetPos(NewTool* tool)
{
    Posbrush16Tool* t = AsPos(tool);
    if (!t)
        return;
    PositionParams& p = t->Params;
    p.x = p.y = 0;
    p.scale = 100;
    p.angle = 0;
    p.image = p.mask = 1;
    if (t->Panel) {
        ShowValues(t->Panel, p);
        AIChangeCheckBox(t->Panel, 1, p.image);
        AIChangeCheckBox(t->Panel, 2, p.mask);
    }
    Push(t);
}

void DeletePos(NewTool* tool, int)
{
    auto* t = static_cast<Posbrush16Tool*>(tool);
    if (t->Panel)
        AICloseReq(t->Panel);
    std::free(t->Name);
    std::free(t->PresetPath);
    t->~Posbrush16Tool();
    std::free(t);
}

// One correction each way: 370 gives 10, 725 gives 365, -30 gives 330.
double TypedAngle(double a)
{
    if (a > 359)
        a -= 360;
    if (a < 0)
        a += 360;
    return a;
}

void GadgetUp(HReq* req, Posbrush16Tool* t, int id)
{
    PositionParams& p = t->Params;
    switch (id) {
    case 1:
        p.image = p.image ? 0 : 1;
        AIChangeCheckBox(req, 1, p.image);
        break;
    case 2:
        p.mask = p.mask ? 0 : 1;
        AIChangeCheckBox(req, 2, p.mask);
        break;
    case 10:
        p.x = AITextButtonReal(req, 10);
        Show(req, 10, p.x);
        break;
    case 20:
        p.y = AITextButtonReal(req, 20);
        Show(req, 20, p.y);
        break;
    case 30:
        p.scale = std::clamp(AITextButtonReal(req, 30), kMinScale, kMaxScale);
        Show(req, 30, p.scale);
        break;
    case 50:
        p.angle = TypedAngle(AITextButtonReal(req, 50));
        Show(req, 50, p.angle);
        break;
    case 52: CompassClose(); break;
    case 60:
        p.x = p.y = 0;
        Show(req, 10, 0);
        Show(req, 20, 0);
        break;
    case 70:
        if (t->ResetParam)
            t->ResetParam(t);
        break;
    case 76:
        p.preview = 1 - p.preview;
        AIChangeCheckBox(req, 76, p.preview);
        break;
    case 80:
        p.preview = 0;
        AIChangeCheckBox(req, 76, 0);
        Push(t);
        ShapeModeEnter(HImage.CurrentShape);
        return;
    default:
        if (id >= 0 && id <= 80)
            return;
    }
    Push(t);
}

void MiniSlider(HReq* req, Posbrush16Tool* t, int id, int step)
{
    PositionParams& p = t->Params;
    switch (id) {
    case 12:
        p.x += step;
        Show(req, 10, p.x);
        break;
    case 22:
        p.y += step;
        Show(req, 20, p.y);
        break;
    case 32:
        p.scale = std::clamp(p.scale + step, kMinScale, kMaxScale);
        Show(req, 30, p.scale);
        break;
    case 52:
        p.angle += step;
        if (p.angle > 359)
            p.angle = 0;
        else if (p.angle < 0)
            p.angle = 359;
        Show(req, 50, p.angle);
        CompassUpdate(p.angle);
        break;
    default: break;
    }
    Push(t);
}

int PosPanelMessage(HReq* req, int message, void* data)
{
    auto* ctx = static_cast<ToolContext*>(req ? req->userData : nullptr);
    Posbrush16Tool* t = ContextPos(ctx);
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgAskClose:
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && (m->id == 10 || m->id == 20 || m->id == 50))
            AITextFilterReel(m->text);
        else if (m && m->id == 30)
            AITextFilterReelPositif(m->text);
        return 1;
    }
    case kAIMsgGadgetDown:
        if (t && g && g->id == 52)
            CompassOpen(req, 52, t->Params.angle);
        return 1;
    case kAIMsgGadgetUp:
        if (t && g)
            GadgetUp(req, t, g->id);
        return 1;
    case kAIMsgMiniSlider:
        if (t && g)
            MiniSlider(req, t, g->id, g->step);
        return 1;
    default:
        return 1;
    }
}

} // namespace nPositionBrush

void EditPosTool(ToolContext* ctx)
{
    using namespace nPositionBrush;
    Posbrush16Tool* t = ContextPos(ctx);
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    HReq* r = AIOpenToolFillReq(238, PosPanelMessage);
    t->Panel = r;
    if (!r)
        return;
    r->userData = ctx;
    PositionParams& p = t->Params;
    auto info = [r](int id, int text) { AISetButtonInfo(r, id, GetLocalString(text)); };
    AIAddCheckBox(r, 1, 155, 5, GetLocalString(23397), p.image);
    info(1, 23495);
    AIAddCheckBox(r, 2, 155, 25, GetLocalString(23398), p.mask);
    info(2, 23496);
    AIAddHSeparator(r, 3, 0, 47, 185, "");
    struct Row {
        int id, y, label, help, unit;
    } const rows[] = {{10, 55, 23930, 23980, 0},
                      {20, 75, 23931, 23981, 0},
                      {30, 115, 23933, 23983, 1050},
                      {50, 135, 23254, 23454, 1051}};
    for (Row const& row : rows) {
        AIAddFlatButton(r, row.id + 1, 2, row.y, 80, 0, GetLocalString(row.label));
        AIAddTextButton(r, row.id, 84, row.y, 68, "");
        if (row.unit)
            AISetTextButtonUnit(r, row.id, cWString(GetLocalString(row.unit), cWString::eDefault));
        info(row.id, row.help);
        AIAddMiniSlider(r, row.id + 2, 155, row.y, "");
    }
    ShowValues(r, p);
    AIAddActionButton(r, 60, 84, 95, 90, 0, GetLocalString(23932));
    info(60, 23982);
    AIAddActionButton(r, 70, 84, 155, 90, 0, GetLocalString(23258));
    info(70, 23458);
    AIAddHSeparator(r, 75, 0, 177, 185, "");
    AIAddCheckBox(r, 76, 155, 185, GetLocalString(23399), 1);
    info(76, 23497);
    AIAddHSeparator(r, 77, 0, 207, 185, "");
    AIAddActionButton(r, 80, 84, 215, 90, 0, GetLocalString(23934));
    info(80, 23984);
    p.preview = 1;
    TitleToolPanel(r, t->Name);
    Push(t);
}

void PosBrushGetParam(ToolContext* ctx, PositionParams* params)
{
    using namespace nPositionBrush;
    Posbrush16Tool* t = ContextPos(ctx);
    if (t && params)
        *params = t->Params;
}

void PosBrushSetParam(ToolContext* ctx, PositionParams* params)
{
    using namespace nPositionBrush;
    Posbrush16Tool* t = ContextPos(ctx);
    if (!t || !params)
        return;
    t->Params = *params;
    ShowValues(t->Panel, t->Params);
}

void StopPositionPreview(ToolContext* ctx)
{
    using namespace nPositionBrush;
    Posbrush16Tool* t = ContextPos(ctx);
    if (!t)
        return;
    t->Params.preview = 0;
    if (t->Panel)
        AIChangeCheckBox(t->Panel, 76, 0);
    Push(t);
}

NewTool* GetPosbrush16Tool()
{
    using namespace nPositionBrush;
    void* memory = std::calloc(1, sizeof(Posbrush16Tool));
    if (!memory)
        return nullptr;
    auto* t = new (memory) Posbrush16Tool{};
    FillDefaultTool(t);
    MakePassiveTool(t);
    t->Name = ToolStrDup(GetLocalString(23920));
    t->ModePopup = ModeTable();
    t->ModeKeywords = nullptr;
    t->DrawMode = kPositionPlainMode;
    t->Panel = nullptr;
    t->Params = PositionParams{};
    t->DeleteTool = DeletePos;
    t->Edit = EditPosTool;
    t->SaveParam = KeepNoSettings;
    t->LoadParam = KeepNoSettings;
    t->ResetParam = ResetPos;
    t->Duplicate = [](NewTool*) { return GetPosbrush16Tool(); };
    t->Dot = PosDot;
    Push(t);
    return t;
}

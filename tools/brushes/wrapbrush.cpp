#include "tools/brushes/wrapbrush.h"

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
#include "tools/brushes/wraprender.h"
#include "tools/newfoncdraw.h"
#include "tools/perspectivewrap.h"
#include "tools/toolsettings.h"
#include "tools/wrapmodes.h"
#include "tools/passivetool.h"
#include "tools/brushes/brushmodes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace nWrapBrush {

constexpr double kEdge = 1e-7;  // the far corners lie this far inside the page

Wrapbrush16Tool* AsWrap(NewTool* tool)
{
    return tool && tool->Edit == EditWrapTool ? static_cast<Wrapbrush16Tool*>(tool) : nullptr;
}

Wrapbrush16Tool* ContextWrap(ToolContext* ctx)
{
    return ctx ? AsWrap(ctx->Tool) : nullptr;
}

// The two draw modes, built once; the labels are fetched again for every new tool.
constexpr BrushModeLine kWrapModes[] = {{kWrapOnceMode, 23940, "normal"}, {kWrapTileMode, 23941, "repeat"}};

Pop* ModeTable()
{
    static BrushModeLists lists;
    RefreshBrushModeLists(lists, kWrapModes);
    return lists.localised;
}

// The eight coordinates x1 y1 x2 y2 x3 y3 x4 y4 in order.
constexpr double WrapParams::* kCoordinates[8] = {&WrapParams::x1, &WrapParams::y1, &WrapParams::x2, &WrapParams::y2,
                                                  &WrapParams::x3, &WrapParams::y3, &WrapParams::x4, &WrapParams::y4};

bool Convex(WrapParams const& p)
{
    for (auto c : kCoordinates)
        if (!std::isfinite(p.*c))
            return false;
    return convexe(p.x1, p.y1, p.x2, p.y2, p.x3, p.y3, p.x4, p.y4) != 0;
}

// Text field of each coordinate: x1 y1 x2 y2 ... at 10, 15, 20, ... 45; the
// mini slider of a field is its id + 2, its label + 1.
constexpr int kFields = 8;
int FieldId(int i)
{
    return 10 + 5 * i;
}

double& Coordinate(WrapParams& p, int i)
{
    return p.*kCoordinates[i];
}

int FieldIndex(int id)
{
    if (id < 10 || id > 45 || id % 5 != 0)
        return -1;
    return (id - 10) / 5;
}

void ShowCorners(HReq* r, WrapParams& p)
{
    if (!r)
        return;
    for (int i = 0; i < kFields; ++i)
        AISetTextButtonEx(r, FieldId(i), "%.2f", Coordinate(p, i));
}

void Push(Wrapbrush16Tool* t)
{
    WrapShapeSetParam(&t->Params);
}

void WrapDot(ToolContext* ctx, cPointDevice*, int flags)
{
    Wrapbrush16Tool* t = ContextWrap(ctx);
    if (!t)
        return;
    WrapParams const& p = t->Params;
    int const image = flags & 4 ? 0 : p.image;
    int const mask = flags & 2 ? 0 : p.mask;
    if (!image && !mask)
        return;
    if (t->DrawMode != kWrapOnceMode && t->DrawMode != kWrapTileMode)
        return;
    // A quadrilateral that is not convex maps nothing: the page stays as it is
    // rather than being cleared.
    if (!Convex(p))
        return;
    RenderWrap(ctx, p.x1, p.y1, p.x2, p.y2, p.x3, p.y3, p.x4, p.y4, t->DrawMode == kWrapTileMode, image, mask);
}

void ResetWrap(NewTool* tool)
{
    Wrapbrush16Tool* t = AsWrap(tool);
    if (!t)
        return;
    double const w = HImage.ToolCtx.Width - kEdge, h = HImage.ToolCtx.Height - kEdge;
    WrapParams& p = t->Params;
    p.x1 = 0, p.y1 = 0;
    p.x2 = w, p.y2 = 0;
    p.x3 = w, p.y3 = h;
    p.x4 = 0, p.y4 = h;
    p.image = p.mask = 1;
    if (t->Panel) {
        ShowCorners(t->Panel, p);
        AIChangeCheckBox(t->Panel, 1, p.image);
        AIChangeCheckBox(t->Panel, 2, p.mask);
    }
    Push(t);
}

void DeleteWrap(NewTool* tool, int)
{
    auto* t = static_cast<Wrapbrush16Tool*>(tool);
    if (t->Panel)
        AICloseReq(t->Panel);
    std::free(t->Name);
    std::free(t->PresetPath);
    t->~Wrapbrush16Tool();
    std::free(t);
}

void GadgetUp(HReq* req, Wrapbrush16Tool* t, int id)
{
    WrapParams& p = t->Params;
    int const field = FieldIndex(id);
    if (field >= 0) {
        Coordinate(p, field) = AITextButtonReal(req, id);
        AISetTextButtonEx(req, id, "%.2f", Coordinate(p, field));
    } else {
        switch (id) {
        case 1:
            p.image = p.image ? 0 : 1;
            AIChangeCheckBox(req, 1, p.image);
            break;
        case 2:
            p.mask = p.mask ? 0 : 1;
            AIChangeCheckBox(req, 2, p.mask);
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
            // Corners typed into the fields reach the apply unchecked: a
            // quadrilateral that is not convex is not applied.
            if (!Convex(p))
                break;
            p.preview = 0;
            AIChangeCheckBox(req, 76, 0);
            Push(t);
            ShapeModeEnter(HImage.CurrentShape);
            return;
        default:
            if (id >= 0 && id <= 80)
                return;
        }
    }
    Push(t);
}

int WrapPanelMessage(HReq* req, int message, void* data)
{
    auto* ctx = static_cast<ToolContext*>(req ? req->userData : nullptr);
    Wrapbrush16Tool* t = ContextWrap(ctx);
    switch (message) {
    case kAIMsgAskClose:
        if (t && t->Panel == req)
            t->Panel = nullptr;
        return 1;
    case kAIMsgValidateText: {
        auto* m = static_cast<AITextMsg*>(data);
        if (m && FieldIndex(m->id) >= 0)
            AITextFilterReel(m->text);
        return 1;
    }
    case kAIMsgGadgetUp:
        if (t && data)
            GadgetUp(req, t, static_cast<AIGadgetMsg*>(data)->id);
        return 1;
    case kAIMsgMiniSlider: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!t || !g)
            return 1;
        int const field = FieldIndex(g->id - 2);
        if (field >= 0) {
            Coordinate(t->Params, field) += g->step;
            AISetTextButtonEx(req, g->id - 2, "%.2f", Coordinate(t->Params, field));
        }
        Push(t);
        return 1;
    }
    default:
        return 1;
    }
}

} // namespace nWrapBrush

void EditWrapTool(ToolContext* ctx)
{
    using namespace nWrapBrush;
    Wrapbrush16Tool* t = ContextWrap(ctx);
    if (!t)
        return;
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    HReq* r = AIOpenToolFillReq(298, WrapPanelMessage);
    t->Panel = r;
    if (!r)
        return;
    r->userData = ctx;
    WrapParams& p = t->Params;
    auto info = [r](int id, int text) { AISetButtonInfo(r, id, GetLocalString(text)); };
    AIAddCheckBox(r, 1, 155, 5, GetLocalString(23397), p.image);
    info(1, 23495);
    AIAddCheckBox(r, 2, 155, 25, GetLocalString(23398), p.mask);
    info(2, 23496);
    AIAddHSeparator(r, 3, 0, 47, 185, "");
    // Labels x1 x2 x3 x4 are texts 24350..24353, y1..y4 24354..24357; the
    // help texts follow the same order from 24376.
    for (int i = 0; i < kFields; ++i) {
        int const corner = i / 2, isY = i % 2;
        int const id = FieldId(i), y = 55 + 20 * i;
        AIAddFlatButton(r, id + 1, 2, y, 80, 0, GetLocalString(24350 + corner + 4 * isY));
        AIAddTextButton(r, id, 84, y, 68, "");
        info(id, 24376 + corner + 4 * isY);
        AIAddMiniSlider(r, id + 2, 155, y, "");
    }
    ShowCorners(r, p);
    AIAddActionButton(r, 70, 84, 215, 90, 0, GetLocalString(23258));
    info(70, 23458);
    AIAddHSeparator(r, 75, 0, 237, 185, "");
    AIAddCheckBox(r, 76, 155, 245, GetLocalString(23399), 1);
    info(76, 23497);
    AIAddHSeparator(r, 77, 0, 267, 185, "");
    AIAddActionButton(r, 80, 84, 275, 90, 0, GetLocalString(24358));
    info(80, 24384);
    p.preview = 1;
    TitleToolPanel(r, t->Name);
}

void WrapBrushGetParam(ToolContext* ctx, WrapParams* params)
{
    using namespace nWrapBrush;
    Wrapbrush16Tool* t = ContextWrap(ctx);
    if (t && params)
        *params = t->Params;
}

void WrapBrushSetParam(ToolContext* ctx, WrapParams const* params)
{
    using namespace nWrapBrush;
    Wrapbrush16Tool* t = ContextWrap(ctx);
    if (!t || !params)
        return;
    t->Params = *params;
    ShowCorners(t->Panel, t->Params);
}

void StopWrapperPreview(ToolContext* ctx)
{
    using namespace nWrapBrush;
    Wrapbrush16Tool* t = ContextWrap(ctx);
    if (!t)
        return;
    t->Params.preview = 0;
    if (t->Panel)
        AIChangeCheckBox(t->Panel, 76, 0);
    Push(t);
}

NewTool* GetWrapbrush16Tool()
{
    using namespace nWrapBrush;
    void* memory = std::calloc(1, sizeof(Wrapbrush16Tool));
    if (!memory)
        return nullptr;
    auto* t = new (memory) Wrapbrush16Tool{};
    FillDefaultTool(t);
    MakePassiveTool(t);
    t->Name = ToolStrDup(GetLocalString(23360));
    t->ModePopup = ModeTable();
    t->ModeKeywords = nullptr;
    t->DrawMode = kWrapOnceMode;
    t->Panel = nullptr;
    t->Params = WrapParams{};
    t->DeleteTool = DeleteWrap;
    t->Edit = EditWrapTool;
    t->SaveParam = KeepNoSettings;
    t->LoadParam = KeepNoSettings;
    t->ResetParam = ResetWrap;
    t->Duplicate = [](NewTool*) { return GetWrapbrush16Tool(); };
    t->Dot = WrapDot;
    return t;
}

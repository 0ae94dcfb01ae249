#include "tools/brushes/positionbrush.h"

#include "core/wstring.h"
#include "requester/aitextbutton.h"
#include "requester/textfilters.h"
#include "tools/brushes/positionrender.h"
#include "tools/brushes/transformtool.h"
#include "tools/compass.h"
#include "tools/positionmodes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nPositionBrush {

constexpr double kMinScale = 0.01, kMaxScale = 10000;

void Show(HReq* r, int id, double value)
{
    if (r)
        AISetTextButtonEx(r, id, "%.2f", value);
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

} // namespace nPositionBrush

template <>
struct TransformBrushTraits<PositionParams> {
    using Tool = Posbrush16Tool;
    static constexpr int kName = 23920;
    static constexpr BrushModeLine kModes[] = {{kPositionPlainMode, 23940, "normal"},
                                               {kPositionFilteredMode, 23941, "repeat"}};
    static constexpr int kResetTop = 155;
    static constexpr int kApplyText = 23934, kApplyHelp = 23984;
    static constexpr bool kPushOnOpen = true;
    static constexpr auto Edit = EditPosTool;
    static constexpr auto Make = GetPosbrush16Tool;

    static void Reset(PositionParams& p)
    {
        p.x = p.y = 0;
        p.scale = 100;
        p.angle = 0;
    }
    static void Push(PositionParams* p) { PosShapeSetParam(p); }
    static void Show(HReq* r, PositionParams const& p)
    {
        nPositionBrush::Show(r, 10, p.x);
        nPositionBrush::Show(r, 20, p.y);
        nPositionBrush::Show(r, 30, p.scale);
        nPositionBrush::Show(r, 50, p.angle);
    }
    static void Render(ToolContext* ctx, PositionParams const& p, int image, int mask, bool filtered)
    {
        // A scale of 0 has no size to sample from: the page is left as it is.
        if (!(p.scale > 0) || !std::isfinite(p.scale) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
            !std::isfinite(p.angle))
            return;
        RenderPosition(ctx, p.x, p.y, p.angle * std::numbers::pi / 180.0, p.scale / 100.0, image, mask, filtered);
    }
    static bool Applicable(PositionParams const&) { return true; }
    static void Rows(HReq* r, PositionParams& p)
    {
        auto info = [r](int id, int text) { AISetButtonInfo(r, id, GetLocalString(text)); };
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
        Show(r, p);
        AIAddActionButton(r, 60, 84, 95, 90, 0, GetLocalString(23932));
        info(60, 23982);
    }
    static bool Up(HReq* req, Tool* t, int id)
    {
        PositionParams& p = t->Params;
        switch (id) {
        case 10:
            p.x = AITextButtonReal(req, 10);
            nPositionBrush::Show(req, 10, p.x);
            return true;
        case 20:
            p.y = AITextButtonReal(req, 20);
            nPositionBrush::Show(req, 20, p.y);
            return true;
        case 30:
            p.scale = std::clamp(AITextButtonReal(req, 30), nPositionBrush::kMinScale, nPositionBrush::kMaxScale);
            nPositionBrush::Show(req, 30, p.scale);
            return true;
        case 50:
            p.angle = nPositionBrush::TypedAngle(AITextButtonReal(req, 50));
            nPositionBrush::Show(req, 50, p.angle);
            return true;
        case 52: CompassClose(); return true;
        case 60:
            p.x = p.y = 0;
            nPositionBrush::Show(req, 10, 0);
            nPositionBrush::Show(req, 20, 0);
            return true;
        default: return false;
        }
    }
    static void Down(HReq* req, Tool* t, AIGadgetMsg* g)
    {
        if (g->id == 52)
            CompassOpen(req, 52, t->Params.angle);
    }
    static void Slide(HReq* req, Tool* t, int id, int step)
    {
        PositionParams& p = t->Params;
        switch (id) {
        case 12:
            p.x += step;
            nPositionBrush::Show(req, 10, p.x);
            break;
        case 22:
            p.y += step;
            nPositionBrush::Show(req, 20, p.y);
            break;
        case 32:
            p.scale = std::clamp(p.scale + step, nPositionBrush::kMinScale, nPositionBrush::kMaxScale);
            nPositionBrush::Show(req, 30, p.scale);
            break;
        case 52:
            p.angle += step;
            if (p.angle > 359)
                p.angle = 0;
            else if (p.angle < 0)
                p.angle = 359;
            nPositionBrush::Show(req, 50, p.angle);
            CompassUpdate(p.angle);
            break;
        default: break;
        }
    }
    static void Validate(AITextMsg* m)
    {
        if (m->id == 10 || m->id == 20 || m->id == 50)
            AITextFilterReel(m->text);
        else if (m->id == 30)
            AITextFilterReelPositif(m->text);
    }
};

void EditPosTool(ToolContext* ctx)
{
    nTransformBrush::Edit<PositionParams>(ctx);
}

void PosBrushGetParam(ToolContext* ctx, PositionParams* params)
{
    nTransformBrush::GetParam(ctx, params);
}

void PosBrushSetParam(ToolContext* ctx, PositionParams* params)
{
    nTransformBrush::SetParam<PositionParams>(ctx, params);
}

void StopPositionPreview(ToolContext* ctx)
{
    nTransformBrush::StopPreview<PositionParams>(ctx);
}

NewTool* GetPosbrush16Tool()
{
    return nTransformBrush::Make<PositionParams>();
}

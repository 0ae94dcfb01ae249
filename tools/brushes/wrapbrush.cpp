#include "tools/brushes/wrapbrush.h"

#include "requester/aitextbutton.h"
#include "requester/textfilters.h"
#include "tools/brushes/transformtool.h"
#include "tools/brushes/wraprender.h"
#include "tools/perspectivewrap.h"
#include "tools/wrapmodes.h"

#include <cmath>

namespace nWrapBrush {

constexpr double kEdge = 1e-7;  // the far corners lie this far inside the page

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

} // namespace nWrapBrush

template <>
struct TransformBrushTraits<WrapParams> {
    using Tool = Wrapbrush16Tool;
    static constexpr int kName = 23360;
    static constexpr BrushModeLine kModes[] = {{kWrapOnceMode, 23940, "normal"}, {kWrapTileMode, 23941, "repeat"}};
    static constexpr int kResetTop = 215;
    static constexpr int kApplyText = 24358, kApplyHelp = 24384;
    static constexpr bool kPushOnOpen = false;
    static constexpr auto Edit = EditWrapTool;
    static constexpr auto Make = GetWrapbrush16Tool;

    static void Reset(WrapParams& p)
    {
        double const w = HImage.ToolCtx.Width - nWrapBrush::kEdge, h = HImage.ToolCtx.Height - nWrapBrush::kEdge;
        p.x1 = 0, p.y1 = 0;
        p.x2 = w, p.y2 = 0;
        p.x3 = w, p.y3 = h;
        p.x4 = 0, p.y4 = h;
    }
    static void Push(WrapParams* p) { WrapShapeSetParam(p); }
    static void Show(HReq* r, WrapParams& p)
    {
        if (!r)
            return;
        for (int i = 0; i < nWrapBrush::kFields; ++i)
            AISetTextButtonEx(r, nWrapBrush::FieldId(i), "%.2f", nWrapBrush::Coordinate(p, i));
    }
    // A quadrilateral that is not convex maps nothing: the page stays as it is
    // rather than being cleared.
    static void Render(ToolContext* ctx, WrapParams const& p, int image, int mask, bool tile)
    {
        if (nWrapBrush::Convex(p))
            RenderWrap(ctx, p.x1, p.y1, p.x2, p.y2, p.x3, p.y3, p.x4, p.y4, tile, image, mask);
    }
    // Corners typed into the fields reach the apply unchecked: a quadrilateral
    // that is not convex is not applied.
    static bool Applicable(WrapParams const& p) { return nWrapBrush::Convex(p); }
    static void Rows(HReq* r, WrapParams& p)
    {
        // Labels x1 x2 x3 x4 are texts 24350..24353, y1..y4 24354..24357; the
        // help texts follow the same order from 24376.
        for (int i = 0; i < nWrapBrush::kFields; ++i) {
            int const corner = i / 2, isY = i % 2;
            int const id = nWrapBrush::FieldId(i), y = 55 + 20 * i;
            AIAddFlatButton(r, id + 1, 2, y, 80, 0, GetLocalString(24350 + corner + 4 * isY));
            AIAddTextButton(r, id, 84, y, 68, "");
            AISetButtonInfo(r, id, GetLocalString(24376 + corner + 4 * isY));
            AIAddMiniSlider(r, id + 2, 155, y, "");
        }
        Show(r, p);
    }
    static bool Up(HReq* req, Tool* t, int id)
    {
        int const field = nWrapBrush::FieldIndex(id);
        if (field < 0)
            return false;
        double& c = nWrapBrush::Coordinate(t->Params, field);
        c = AITextButtonReal(req, id);
        AISetTextButtonEx(req, id, "%.2f", c);
        return true;
    }
    static void Down(HReq*, Tool*, AIGadgetMsg*) {}
    static void Slide(HReq* req, Tool* t, int id, int step)
    {
        int const field = nWrapBrush::FieldIndex(id - 2);
        if (field >= 0) {
            double& c = nWrapBrush::Coordinate(t->Params, field);
            c += step;
            AISetTextButtonEx(req, id - 2, "%.2f", c);
        }
    }
    static void Validate(AITextMsg* m)
    {
        if (nWrapBrush::FieldIndex(m->id) >= 0)
            AITextFilterReel(m->text);
    }
};

void EditWrapTool(ToolContext* ctx)
{
    nTransformBrush::Edit<WrapParams>(ctx);
}

void WrapBrushGetParam(ToolContext* ctx, WrapParams* params)
{
    nTransformBrush::GetParam(ctx, params);
}

void WrapBrushSetParam(ToolContext* ctx, WrapParams const* params)
{
    nTransformBrush::SetParam(ctx, params);
}

void StopWrapperPreview(ToolContext* ctx)
{
    nTransformBrush::StopPreview<WrapParams>(ctx);
}

NewTool* GetWrapbrush16Tool()
{
    return nTransformBrush::Make<WrapParams>();
}

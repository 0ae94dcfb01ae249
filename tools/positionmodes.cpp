/*
 * Runs the position mode on one global record, sgPos. Drags change its params, ComputePosValue
 * turns them into the four corners in quad, and the overlay and the preview are drawn from those
 * corners. Settings travel both ways: EventDot and Activate hand the params to the brush, and
 * PosShapeSetParam takes a record in. Enter applies the result by running ExecApply through
 * ApplyFilter16 between the tool's Down and Up, and does nothing while the context has no tool.
 */
#include "tools/positionmodes.h"

#include "blend/selectionmask.h"
#include "core/localstring.h"
#include "display/displayflags.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "raster/pointdevice.h"
#include "requester/workgauge.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/brushes/positionrender.h"
#include "tools/mainpanel.h"
#include "tools/modehelpers.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/selection.h"
#include "tools/shapemodes.h"
#include "tools/stencil.h"
#include "tools/tooltype.h"
#include "tools/transformpreview.h"

#include <cmath>
#include <cstdio>

namespace nShapePosition16LOCAL {

constexpr double kPi = 3.14159265358979323846;
constexpr Pixel kOutline = nPixel::Make(255, 255, 0, 0);

// quad holds x, y pairs going round the rectangle from the page's top-left corner. state is 1
// between press and release. drawn is kept for TransformRefreshScreen, which gets its address, and
// is cleared when a new record arrives.
struct ObjectPos : NewFoncDraw {
    int state = 0;
    PositionParams params;
    double quad[8] = {};
    cPointDevice last, current;
    int drawn = 0;
    unsigned char active = 0;
};

ObjectPos sgPos;

void ComputePosValue(ObjectPos* m)
{
    ToolContext* ctx = m->Context;
    if (!ctx)
        return;
    cPoint2D q[4];
    PositionQuad(ctx->Width, ctx->Height, ctx->Aspect, m->params.x, m->params.y, m->params.angle, m->params.scale, q);
    for (int i = 0; i < 4; ++i)
        m->quad[2 * i] = q[i].x, m->quad[2 * i + 1] = q[i].y;
}

void PleaseRefreshScreen(ObjectPos* m)
{
    TransformPreview what{};
    for (int i = 0; i < 8; ++i)
        what.corners[i] = m->quad[i];
    what.preview = m->params.preview;
    what.image = m->params.image;
    what.mask = m->params.mask;
    TransformRefreshScreen(m, what, &m->drawn);
}

// Quad, overlay and preview anew.
void Redo(ObjectPos* m)
{
    ComputePosValue(m);
    nModeHelpers::RefreshHud(m);
    PleaseRefreshScreen(m);
}

void Hud(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectPos*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud || !m->params.preview)
        return;
    const double* q = m->quad;
    // The & 3 folds corner 4 back to corner 0, so the fourth line closes the outline.
    auto corner = [q](int i) { return cPoint2D(q[2 * (i & 3)], q[2 * (i & 3) + 1]); };
    for (int i = 0; i < 4; ++i)
        ctx->Hud->DrawLine(corner(i), corner(i + 1), kOutline);
    ctx->Hud->DrawLine(corner(0), corner(2), kOutline);
    ctx->Hud->DrawLine(corner(1), corner(3), kOutline);
}

void EventDot(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<ObjectPos*>(mode);
    ToolContext* ctx = m->Context;
    if (!p || !ctx || !m->params.preview)
        return;
    TestLockAxePDev(p);
    // The press sample is merely stored as last, so the first drag step is measured from it and
    // nothing jumps. The release goes through Redo, which renews the preview.
    if (m->state == 0) {
        if (!nModeHelpers::Held(p))
            return;
        m->last = *p;
        m->state = 1;
        ComputePosValue(m);
        nModeHelpers::RefreshHud(m);
        return;
    }
    if (!nModeHelpers::Held(p)) {
        m->state = 0;
        Redo(m);
        return;
    }
    m->current = *p;
    // The second button wins over a qualifier key. As last moves on with each sample, the
    // operation can change in the middle of a drag without a jump.
    const int op = nModeHelpers::Button2(p) ? 2 : QualifierWord() != 0 ? 1 : 0;
    PositionDrag(&m->params, ctx->Width, ctx->Height, op, m->last, m->current);
    ComputePosValue(m);
    nModeHelpers::RefreshHud(m);
    PosBrushSetParam(ctx, &m->params);
    m->last = *p;
}

int ExecApply(FilterFonc* op, int, int)
{
    auto* m = static_cast<ObjectPos*>(nModeHelpers::ApplyMode(op, &sgPos));
    ToolContext* ctx = nModeHelpers::ApplyContext(op, m);
    if (ctx && ctx->Tool && ctx->Tool->Dot)
        ctx->Tool->Dot(ctx, &m->current, 3);
    return 1;
}

bool SelectionShown(PositionParams const& params)
{
    if (!params.mask || !ShowSelection || !IsStencilShown())
        return false;
    SelectionMask* selection = GetSelectionMask();
    return selection && selection->mask;
}

void Enter(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectPos*>(mode);
    ToolContext* ctx = m->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!tool)
        return;
    // busy remembers whether the pointer was changed here, so the restore at the end matches it
    // whatever sgLockChange has become by then.
    const bool busy = cPushMouse::sgLockChange == 0;
    const int saved = busy ? VLGetMouse() : 0;
    if (busy)
        MouseChange(2);
    ComputePosValue(m);
    nModeHelpers::RefreshHud(m);
    StopPositionPreview(ctx);
    tool->Down(ctx, &m->current, 0);
    char label[512];
    std::snprintf(label, sizeof label, "%s %s", m->Name ? m->Name : "", GetLocalString(23210));
    FilterFonc op;
    op.name = m->Name;
    op.title = label;
    op.apply = ExecApply;
    op.noStencil = 1;
    op.sameSeed = 1;
    op.user1 = m;
    // The filter and the selection's Dot run inside one open undo stack, closed under a single
    // label. The return for a missing tool comes before the pointer, the tool or the stack is
    // touched, so nothing is left half open.
    ULOpenStack();
    ApplyFilter16(&op);
    if (SelectionShown(m->params) && tool->Dot)
        tool->Dot(ctx, &m->current, 5);
    ULCloseStack(label);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    tool->Up(ctx, &m->current, 0);
    if (busy)
        MouseChange(saved);
}

void Activate(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectPos*>(mode);
    InstallPositionTool();
    Shape_Position();
    ToolContext* ctx = m->Context;
    if (!ctx)
        return;
    ctx->Tool = HImage.CurrentTool;
    PosBrushGetParam(ctx, &m->params);
    const double w = ctx->Width - 1e-7, h = ctx->Height - 1e-7;
    const double page[8] = {0, 0, w, 0, w, h, 0, h};
    for (int i = 0; i < 8; ++i)
        m->quad[i] = page[i];
    // Position, angle, both scales and the preview switch start afresh on entering, while the
    // image and mask choices stay as PosBrushGetParam delivered them.
    m->params.x = m->params.y = m->params.angle = 0;
    m->params.scale = m->params.scale2 = 100;
    m->params.preview = 1;
    m->state = 0;
    m->active = 1;
    PosBrushSetParam(ctx, &m->params);
    Redo(m);
}

void Inactivate(NewFoncDraw* mode)
{
    static_cast<ObjectPos*>(mode)->active = 0;
}

void RefreshPreview(NewFoncDraw* mode, int, int, int, int)
{
    Redo(static_cast<ObjectPos*>(mode));
}

void Nothing(NewFoncDraw*) {}

} // namespace nShapePosition16LOCAL

double PositionDirection(double px, double py, double cx, double cy)
{
    using nShapePosition16LOCAL::kPi;
    const double dx = px - cx, dy = py - cy;
    double a;
    if (dx != 0) {
        // The result lies above 0 and up to 360 and grows counter-clockwise on the screen: a point
        // to the right of the centre gives 180, above it 270, to the left 360. Crossing the left
        // side changes the reading by almost a full turn, which stands for the same small
        // rotation.
        a = std::atan(dy / -dx) + kPi;
        if (dx < 0)
            a += kPi;
    } else {
        // Straight below is 450 degrees here and 90 after the reduction, in line with the slanted
        // directions beside it. A point on the centre itself gives 270.
        a = dy > 0 ? 5 * kPi / 2 : 3 * kPi / 2;
    }
    a = a * 180.0 / kPi;
    if (a > 360)
        a -= 360;
    return a;
}

void PositionDrag(PositionParams* params, int w, int h, int op, cPointDevice const& last, cPointDevice const& current)
{
    switch (op) {
    case 0:
        params->x += current.X - last.X;
        params->y += current.Y - last.Y;
        break;
    case 1: {
        // The turn is about the moved centre: on a page 800 wide with params->x at 50, cx is 450.
        const double cx = w / 2.0 + params->x, cy = h / 2.0 + params->y;
        params->angle += PositionDirection(current.X, current.Y, cx, cy) - PositionDirection(last.X, last.Y, cx, cy);
        break;
    }
    default: {
        const double v = params->scale + (current.X - last.X);
        // One pixel sideways is one unit of scale, so 100 dragged 25 to the right becomes 125. The
        // limits keep the scale from reaching 0 or turning negative.
        params->scale = v < 0.01 ? 0.01 : v > 1000 ? 1000 : v;
        break;
    }
    }
}

void PosShapeSetParam(PositionParams* params)
{
    using namespace nShapePosition16LOCAL;
    ObjectPos* m = &sgPos;
    m->drawn = 0;
    m->params = *params;
    if (m->active && m->Context)
        Redo(m);
}

PositionParams const& PositionModeParams() { return nShapePosition16LOCAL::sgPos.params; }
int PositionModeState() { return nShapePosition16LOCAL::sgPos.state; }
double const* PositionModeQuad() { return nShapePosition16LOCAL::sgPos.quad; }

NewFoncDraw* InitNewPosition()
{
    using namespace nShapePosition16LOCAL;
    ObjectPos& m = sgPos;
    m.Name = GetLocalString(23920);
    m.DrawsOnImage = 1;
    m.Event = EventDot;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = RefreshPreview;
    m.FoncRefreshHud = Hud;
    m.FoncShutDown = Inactivate;
    m.FoncActivate = Activate;
    m.FoncInactivate = Inactivate;
    m.FoncAbort = Nothing;
    m.FoncEnter = Enter;
    return &m;
}

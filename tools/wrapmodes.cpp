#include "tools/wrapmodes.h"

#include "core/line2d.h"
#include "core/localstring.h"
#include "display/navigator.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "raster/pointdevice.h"
#include "requester/workgauge.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/brushes/wraprender.h"
#include "tools/mainpanel.h"
#include "tools/modehelpers.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/perspectivewrap.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"
#include "tools/transformpreview.h"

#include <cmath>
#include <cstdio>

namespace {

cPoint2D Corner(WrapParams const& p, int i)
{
    switch (i & 3) {
    case 0: return {p.x1, p.y1};
    case 1: return {p.x2, p.y2};
    case 2: return {p.x3, p.y3};
    default: return {p.x4, p.y4};
    }
}

void SetCorner(WrapParams* p, int i, cPoint2D v)
{
    switch (i & 3) {
    case 0: p->x1 = v.x, p->y1 = v.y; break;
    case 1: p->x2 = v.x, p->y2 = v.y; break;
    case 2: p->x3 = v.x, p->y3 = v.y; break;
    default: p->x4 = v.x, p->y4 = v.y; break;
    }
}

cPoint2D Add(cPoint2D a, cPoint2D b) { return {a.x + b.x, a.y + b.y}; }
cPoint2D Sub(cPoint2D a, cPoint2D b) { return {a.x - b.x, a.y - b.y}; }
cPoint2D Mul(cPoint2D a, double f) { return {a.x * f, a.y * f}; }

cPoint2D Vanishing(WrapParams const& p, int which)
{
    return which == 0 ? cPoint2D(p.vx1, p.vy1) : cPoint2D(p.vx2, p.vy2);
}

} // namespace

double Dist(cPoint2D a, cPoint2D b)
{
    return cPoint2D::Distance(a, b);
}

int WrapConvex(WrapParams const& p)
{
    return convexe(p.x1, p.y1, p.x2, p.y2, p.x3, p.y3, p.x4, p.y4) ? 1 : 0;
}

void HorizonEx(WrapParams* params, int yMin, int yMax, int xMin, int xMax)
{
    params->vanishing = 0;
    params->horizon = 0;
    const cPoint2D c0 = Corner(*params, 0), c1 = Corner(*params, 1), c2 = Corner(*params, 2), c3 = Corner(*params, 3);
    const cLine2D l0(c0, c1), l1(c1, c2), l2(c2, c3), l3(c3, c0);
    const bool p = cLine2D::Parallel(l0, l2), q = cLine2D::Parallel(l1, l3);
    if (p && q)
        return;
    cPoint2D a, b;
    int flags;
    if (!p && !q) {
        cLine2D::FastIntersection(l0, l2, &a);
        cLine2D::FastIntersection(l1, l3, &b);
        flags = 3;
    } else if (p) {
        cLine2D::FastIntersection(l1, l3, &b);
        a = Add(b, Sub(c1, c0));
        flags = 2;
    } else {
        cLine2D::FastIntersection(l0, l2, &a);
        b = Add(a, Sub(c1, c2));
        flags = 1;
    }
    params->vanishing = flags;
    params->vx1 = a.x, params->vy1 = a.y;
    params->vx2 = b.x, params->vy2 = b.y;
    if (Dist(a, b) == 0)
        return;
    const cLine2D horizon(a, b);
    const cLine2D borders[4] = {
        cLine2D(cPoint2D(xMin, yMin), cPoint2D(xMax, yMin)),
        cLine2D(cPoint2D(xMin, yMax), cPoint2D(xMax, yMax)),
        cLine2D(cPoint2D(xMin, yMin), cPoint2D(xMin, yMax)),
        cLine2D(cPoint2D(xMax, yMin), cPoint2D(xMax, yMax)),
    };
    cPoint2D found[2];
    int count = 0;
    for (int i = 0; i < 4 && count < 2; ++i) {
        cPoint2D at;
        if (!cLine2D::Intersection(horizon, borders[i], &at))
            continue;
        const bool ok = i < 2 ? (xMin <= at.x && at.x <= xMax) : (yMin <= at.y && at.y <= yMax);
        if (ok)
            found[count++] = at;
    }
    if (count == 0)
        return;
    params->horizon = 1;
    params->hx1 = found[0].x, params->hy1 = found[0].y;
    params->hx2 = count > 1 ? found[1].x : 0;
    params->hy2 = count > 1 ? found[1].y : 0;
}

namespace {

void MoveVanishingPointLocal(WrapParams* params, cPoint2D vp, int a, int b, int c, int d, cPoint2D delta)
{
    const cPoint2D pa = Corner(*params, a), pb = Corner(*params, b);
    const cPoint2D pc = Corner(*params, c), pd = Corner(*params, d);
    const double dc = Dist(pc, vp), dd = Dist(pd, vp);
    if (dc < 1e-5 || dd < 1e-5)
        return;
    const double r1 = Dist(pc, pa) / dc, r2 = Dist(pd, pb) / dd;
    const cPoint2D moved = Add(vp, delta);
    SetCorner(params, a, Add(pc, Mul(Sub(moved, pc), r1)));
    SetCorner(params, b, Add(pd, Mul(Sub(moved, pd), r2)));
}

} // namespace

void MoveVanishingPoint(WrapParams* params, int which, int a, int b, cPoint2D delta)
{
    if (which == 0)
        MoveVanishingPointLocal(params, Vanishing(*params, 0), a, b, 1 - a, 5 - b, delta);
    else if (which == 1)
        MoveVanishingPointLocal(params, Vanishing(*params, 1), a, b, 3 - a, 3 - b, delta);
}

void WrapScale(WrapParams* params, cPoint2D centre, double motion)
{
    cPoint2D quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = Corner(*params, i);
    if (ScaleWrapQuad(quad, centre, 1 + 0.005 * motion))
        for (int i = 0; i < 4; ++i)
            SetCorner(params, i, quad[i]);
}

void WrapMoveHandle(WrapParams* params, int handle, cPoint2D delta)
{
    if (handle >= 1 && handle <= 4) {
        SetCorner(params, handle - 1, Add(Corner(*params, handle - 1), delta));
    } else if (handle == 5) {
        const cPoint2D vp = Vanishing(*params, 0);
        if (Dist(Corner(*params, 0), vp) > Dist(Corner(*params, 1), vp))
            MoveVanishingPoint(params, 0, 1, 2, delta);
        else
            MoveVanishingPoint(params, 0, 0, 3, delta);
    } else if (handle == 6) {
        const cPoint2D vp = Vanishing(*params, 1);
        if (Dist(Corner(*params, 1), vp) > Dist(Corner(*params, 2), vp))
            MoveVanishingPoint(params, 1, 2, 3, delta);
        else
            MoveVanishingPoint(params, 1, 0, 1, delta);
    } else {
        for (int i = 0; i < 4; ++i)
            SetCorner(params, i, Add(Corner(*params, i), delta));
    }
}

namespace nShapeWrap16LOCAL {

constexpr Pixel kYellow = nPixel::Make(255, 255, 255, 0);
constexpr Pixel kBlue = nPixel::Make(255, 0, 0, 255);

struct ObjectWrap : NewFoncDraw {
    int state = 0;
    WrapParams params;
    cPointDevice last, current;
    cPoint2D centre;
    int grabbed = 0;
    int convex = 1;
    int savedPointer = 0;
    int drawn = 0;
};

ObjectWrap sgWrap;

// The box the horizon is clipped to: nine pages beyond every side.
void Horizon(ObjectWrap* m)
{
    const int w = m->Context ? m->Context->Width : HImage.width;
    const int h = m->Context ? m->Context->Height : HImage.height;
    HorizonEx(&m->params, -9 * h, 10 * h, -9 * w, 10 * w);
}

void PleaseRefreshScreen(ObjectWrap* m)
{
    TransformPreview what{};
    for (int i = 0; i < 4; ++i) {
        what.corners[2 * i] = Corner(m->params, i).x;
        what.corners[2 * i + 1] = Corner(m->params, i).y;
    }
    what.preview = m->params.preview;
    what.image = m->params.image;
    what.mask = m->params.mask;
    TransformRefreshScreen(m, what, &m->drawn);
}

void Hud(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectWrap*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud || !m->params.preview)
        return;
    cHudContext* hud = ctx->Hud;
    for (int i = 0; i < 4; ++i)
        hud->DrawLine(Corner(m->params, i), Corner(m->params, i + 1), kYellow);
    for (int i = 0; i < 4; ++i)
        hud->DrawHandle(Corner(m->params, i), cHudContext::eHandle(0), kYellow, false);
    Horizon(m);
    if (m->params.vanishing & 1)
        hud->DrawHandle(Vanishing(m->params, 0), cHudContext::eHandle(0), kBlue, false);
    if (m->params.vanishing & 2)
        hud->DrawHandle(Vanishing(m->params, 1), cHudContext::eHandle(0), kBlue, false);
    if (m->params.horizon)
        hud->DrawLine(cPoint2D(m->params.hx1, m->params.hy1), cPoint2D(m->params.hx2, m->params.hy2), kBlue);
}

// The outline sent to the displays' preview layer in colour 0.
void EffaceLines(ObjectWrap* m)
{
    if (!(m->drawn & 1))
        return;
    for (int i = 0; i < 4; ++i) {
        const cPoint2D a = Corner(m->params, i), b = Corner(m->params, i + 1);
        MultiProject_PreviewLine(a.x, a.y, b.x, b.y, 0);
    }
    for (int i = 0; i < 4; ++i)
        MultiProject_PreviewHandle(Corner(m->params, i).x, Corner(m->params, i).y, 3.0, 0);
    Horizon(m);
    for (int v = 0; v < 2; ++v)
        if (m->params.vanishing & (1 << v))
            MultiProject_PreviewHandle(Vanishing(m->params, v).x, Vanishing(m->params, v).y, 3.0, 0);
    if (m->params.horizon)
        MultiProject_PreviewLine(m->params.hx1, m->params.hy1, m->params.hx2, m->params.hy2, 0);
    m->drawn &= ~1;
}

void Efface(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectWrap*>(mode);
    if (!m->drawn)
        return;
    if ((m->drawn & 2) && m->Context && m->Context->ClearPreviewCB)
        m->Context->ClearPreviewCB(m->Context);
    EffaceLines(m);
    m->drawn = 0;
}

void RestorePointer(ObjectWrap* m)
{
    if (VLGetMouse() == 12)
        MouseChange(m->savedPointer);
}

int HitTest(ObjectWrap* m, double x, double y)
{
    const double bw = CalcNavZoomSizeX(8.0), bh = CalcNavZoomSizeY(8.0);
    cPoint2D points[6];
    for (int i = 0; i < 4; ++i)
        points[i] = Corner(m->params, i);
    points[4] = Vanishing(m->params, 0);
    points[5] = Vanishing(m->params, 1);
    for (int i = 0; i < 6; ++i)
        if (std::fabs(points[i].x - x) <= bw && std::fabs(points[i].y - y) <= bh)
            return i + 1;
    return 0;
}

void EventDot(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<ObjectWrap*>(mode);
    ToolContext* ctx = m->Context;
    if (!p || !ctx || !m->params.preview)
        return;
    TestLockAxePDev(p);
    if (m->state == 0) {
        if (!nModeHelpers::Held(p)) {
            RestorePointer(m);
            return;
        }
        m->savedPointer = VLGetMouse();
        m->last = *p;
        m->grabbed = HitTest(m, p->X, p->Y);
        m->state = 1;
        nModeHelpers::RefreshHud(m);
        cPoint2D sum;
        for (int i = 0; i < 4; ++i)
            sum = Add(sum, Corner(m->params, i));
        m->centre = Mul(sum, 0.25);
        return;
    }
    if (!nModeHelpers::Held(p)) {
        m->state = 0;
        nModeHelpers::RefreshHud(m);
        PleaseRefreshScreen(m);
        RestorePointer(m);
        return;
    }
    m->current = *p;
    EffaceLines(m);
    const cPoint2D d(p->X - m->last.X, p->Y - m->last.Y);
    if (nModeHelpers::Button2(p)) {
        if (m->convex)
            WrapScale(&m->params, m->centre, p->X - m->last.X);
    } else if (QualifierWord() != 0) {
        WrapMoveHandle(&m->params, 0, d);
    } else {
        if (m->grabbed >= 5)
            Horizon(m);
        WrapMoveHandle(&m->params, m->grabbed, d);
    }
    m->convex = WrapConvex(m->params);
    MouseChange(m->convex ? m->savedPointer : 12);
    nModeHelpers::RefreshHud(m);
    WrapBrushSetParam(ctx, &m->params);
    m->last = *p;
}

int ExecApply(FilterFonc* op, int, int)
{
    auto* m = static_cast<ObjectWrap*>(nModeHelpers::ApplyMode(op, &sgWrap));
    ToolContext* ctx = nModeHelpers::ApplyContext(op, m);
    if (ctx && ctx->Tool && ctx->Tool->Dot)
        ctx->Tool->Dot(ctx, &m->current, 3);
    return 1;
}

void Enter(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectWrap*>(mode);
    ToolContext* ctx = m->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!tool)
        return;
    const bool busy = cPushMouse::sgLockChange == 0;
    const int saved = busy ? VLGetMouse() : 0;
    if (busy)
        MouseChange(2);
    Efface(m);
    // Corners typed in the brush panel arrive without the drag's test.
    m->convex = WrapConvex(m->params);
    if (m->convex) {
        StopWrapperPreview(ctx);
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
        ULOpenStack();
        ApplyFilter16(&op);
        if (tool->Dot)
            tool->Dot(ctx, &m->current, 5);
        ULCloseStack(label);
        if (ctx->RefreshCB)
            ctx->RefreshCB(ctx);
        tool->Up(ctx, &m->current, 0);
    }
    if (busy)
        MouseChange(saved);
}

void Activate(NewFoncDraw* mode)
{
    auto* m = static_cast<ObjectWrap*>(mode);
    InstallWrapTool();
    Shape_Wrap();
    ToolContext* ctx = m->Context;
    if (!ctx)
        return;
    ctx->Tool = HImage.CurrentTool;
    WrapBrushGetParam(ctx, &m->params);
    const double w = ctx->Width - 1e-7, h = ctx->Height - 1e-7;
    m->params.x1 = 0, m->params.y1 = 0;
    m->params.x2 = w, m->params.y2 = 0;
    m->params.x3 = w, m->params.y3 = h;
    m->params.x4 = 0, m->params.y4 = h;
    m->state = 0;
    m->convex = 1;
    m->params.preview = 1;
    WrapBrushSetParam(ctx, &m->params);
    nModeHelpers::RefreshHud(m);
    PleaseRefreshScreen(m);
}

void RefreshPreview(NewFoncDraw* mode, int, int, int, int)
{
    auto* m = static_cast<ObjectWrap*>(mode);
    nModeHelpers::RefreshHud(m);
    PleaseRefreshScreen(m);
}

void Nothing(NewFoncDraw*) {}

} // namespace nShapeWrap16LOCAL

void WrapShapeSetParam(WrapParams* params)
{
    using namespace nShapeWrap16LOCAL;
    ObjectWrap* m = &sgWrap;
    m->drawn = 0;
    m->params = *params;
    if (!m->Context)
        return;
    if (cMultiProject* project = m->Context->Project)
        project->RefreshHud();
    PleaseRefreshScreen(m);
}

WrapParams const& WrapModeParams() { return nShapeWrap16LOCAL::sgWrap.params; }
int WrapModeState() { return nShapeWrap16LOCAL::sgWrap.state; }
int WrapModeHandle() { return nShapeWrap16LOCAL::sgWrap.grabbed; }

NewFoncDraw* InitNewWrap()
{
    using namespace nShapeWrap16LOCAL;
    ObjectWrap& m = sgWrap;
    m.Name = GetLocalString(23360);
    m.DrawsOnImage = 1;
    m.Event = EventDot;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = Efface;
    m.RefreshDrawPreview = RefreshPreview;
    m.FoncRefreshHud = Hud;
    m.FoncShutDown = Nothing;
    m.FoncActivate = Activate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = Nothing;
    m.FoncEnter = Enter;
    return &m;
}

// The free spline mode (a small curve editor on the canvas, applied as a stroke,
// an area or a selection) and the three-point spline mode.
#include "tools/splinemodes.h"

#include "core/limits.h"
#include "core/localstring.h"
#include "core/point2d.h"
#include "display/navigator.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/fillvector.h"
#include "tools/mainpanel.h"
#include "tools/modehelpers.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapemodes.h"
#include "tools/shapesettings.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace nModeHelpers;

namespace {

// Fills callback slots where a mode has nothing to do.
void Nothing(NewFoncDraw*) {}

bool Control()
{
    return (QualifierWord() & 2) != 0;
}

bool Finite(double a, double b, double c, double d, double e, double f)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
           std::isfinite(f);
}

// Flat enough that the chord stands for the piece.
bool Flat(double sx, double sy, double cx, double cy, double ex, double ey)
{
    // The cross product divided by the chord's length is the control's distance from the chord, so
    // a flat piece has its control within half a unit, and the curve strays by half of that. From
    // (0, 0) to (10, 0), a control at (5, 0.4) gives 10 >= 8 and is flat; one at (5, 1) gives 10
    // >= 20 and is not. Coincident ends give 0 >= 0 and count as flat.
    const double chord = std::max(std::fabs(ex - sx), std::fabs(ey - sy));
    return chord >= 2.0 * std::fabs((cx - sx) * (ey - sy) - (cy - sy) * (ex - sx));
}

// Halves the piece until it is flat and no larger than the tolerance each way, then tests the
// point against the box of the two ends, widened by the tolerance. The size condition matters: the
// box of a long flat diagonal would take in points far from the line.
bool OnPiece(double sx, double sy, double cx, double cy, double ex, double ey, double px, double py, double tx,
             double ty, int depth)
{
    // Values that are not finite can fail the flatness test at each level and double the calls
    // down to the depth limit, so they end the halving at once.
    const bool last = depth >= nLimits::kCurveHalvings || !Finite(sx, sy, cx, cy, ex, ey);
    if (last || (Flat(sx, sy, cx, cy, ex, ey) && std::fabs(ex - sx) <= tx && std::fabs(ey - sy) <= ty))
        return px >= std::min(sx, ex) - tx && px <= std::max(sx, ex) + tx && py >= std::min(sy, ey) - ty &&
               py <= std::max(sy, ey) + ty;
    const double ax = (sx + cx) / 2, ay = (sy + cy) / 2, bx = (cx + ex) / 2, by = (cy + ey) / 2;
    const double jx = (ax + bx) / 2, jy = (ay + by) / 2;
    return OnPiece(sx, sy, ax, ay, jx, jy, px, py, tx, ty, depth + 1) ||
           OnPiece(jx, jy, bx, by, ex, ey, px, py, tx, ty, depth + 1);
}

// Halves the piece at its middle and adds the end of each flat part, in order along the curve. The
// start is added when first is set, and the right half gets 0 for it because its start is the
// joint that the left half has just added.
void SplitInto(FShape* shape, cPointDevice* a, cPointDevice* c, cPointDevice* e, int first, int depth)
{
    const bool stop = depth >= nLimits::kCurveHalvings || !Finite(a->X, a->Y, c->X, c->Y, e->X, e->Y);
    if (stop || Flat(a->X, a->Y, c->X, c->Y, e->X, e->Y)) {
        if (first)
            FShapeAddPDevPoint(shape, a);
        FShapeAddPDevPoint(shape, e);
        return;
    }
    cPointDevice ac, ce, j;
    MixPointDevice(a, c, &ac, 0.5);
    MixPointDevice(c, e, &ce, 0.5);
    MixPointDevice(&ac, &ce, &j, 0.5);
    SplitInto(shape, a, &ac, &j, first, depth + 1);
    SplitInto(shape, &j, &ce, e, 0, depth + 1);
}

cPoint2D P(cPointDevice const& d)
{
    return cPoint2D(d.X, d.Y);
}

// ---- Free spline ---------------------------------------------------------------

struct SplineMode : NewFoncDraw {
    // Both shapes belong to the mode, and a shape moves between the two slots by handing over its
    // pointer and clearing the old one. Leaving a pointer in both would free the shape twice.
    FShape* spline = nullptr;
    FShape* previous = nullptr;
    int previousClosed = 0;
    cPointDevice grab;
    int state = 0; // -1 applied, 0 idle, 1 dragging, 2 vector asked for, 3 dragging it, 4 vector done
    // Points into spline without owning the point, so it must be cleared whenever the spline or
    // that point goes.
    FPoint* current = nullptr;
    int dragMode = 0; // 0 point, 1 new point, 2 out-tangent, 3 in-tangent, 4 nothing, 5 whole spline
    cPointDevice hover, vectorStart, vectorEnd;
    // Lets the HUD draw the spline: set on activation and cleared on shutdown, so a spline left in
    // the mode does not show while another mode is in use.
    std::uint8_t show = 0;
    int closed = 0;
    int fill = 0;
    int select = 0;

    ~SplineMode()
    {
        DeleteFShape(spline);
        DeleteFShape(previous);
    }
};

SplineMode sgSpline;

int PointCount(FShape const* s)
{
    int n = 0;
    for (FPoint* p = s ? s->First() : nullptr; p; p = FShape::Next(p))
        ++n;
    return n;
}

FPoint* LastPoint(FShape const* s)
{
    FPoint* last = nullptr;
    for (FPoint* p = s ? s->First() : nullptr; p; p = FShape::Next(p))
        last = p;
    return last;
}

// The tolerance is 8 display pixels turned into image units, so the target keeps its size on
// screen at each zoom. It is a box, not a circle: each axis is tested alone.
bool Near(double x, double y, cPointDevice const* s)
{
    return std::fabs(x - s->X) <= CalcNavZoomSizeX(8) && std::fabs(y - s->Y) <= CalcNavZoomSizeY(8);
}

// The segments in the order they are walked: for a closed spline (or for an
// area) the closing one first.
std::vector<std::pair<FPoint*, FPoint*>> Segments(FShape const* s, bool withClosing)
{
    std::vector<std::pair<FPoint*, FPoint*>> out;
    FPoint* first = s ? s->First() : nullptr;
    if (!first)
        return out;
    // Points A, B, C give C-A, A-B, B-C when closed and A-B, B-C when open. A single point gives
    // one segment from itself to itself when closed, and none when open.
    if (withClosing)
        out.emplace_back(LastPoint(s), first);
    for (FPoint* p = first; FShape::Next(p); p = FShape::Next(p))
        out.emplace_back(p, FShape::Next(p));
    return out;
}

// The two quadratic pieces of the segment P -> Q: controls and the joint.
struct Pieces {
    double c1x, c1y, jx, jy, c2x, c2y;
};

Pieces PiecesOf(FPoint const* p, FPoint const* q)
{
    // With P at (0, 0), out (8, 0), Q at (20, 0) and in (-8, 0), the controls are (4, 0) and (16,
    // 0) and the joint is (10, 0). As the joint is the midpoint of the controls, the two pieces
    // meet there without a corner.
    Pieces r;
    r.c1x = p->x + p->outDx / 2;
    r.c1y = p->y + p->outDy / 2;
    r.c2x = q->x + q->inDx / 2;
    r.c2y = q->y + q->inDy / 2;
    r.jx = (r.c1x + r.c2x) / 2;
    r.jy = (r.c1y + r.c2y) / 2;
    return r;
}

} // namespace

int findpoint(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<SplineMode*>(mode);
    if (!m->spline)
        return 0;
    // The current point's handles are tested before the points, so they win where they overlap. A
    // tangent of zero length has its handle on the point itself, so pressing such a point while it
    // is current pulls out its out-tangent instead of moving it.
    if (FPoint* c = m->current) {
        if (Near(c->x + c->outDx, c->y + c->outDy, s)) {
            m->dragMode = 2;
            return 2;
        }
        if (Near(c->x + c->inDx, c->y + c->inDy, s)) {
            m->dragMode = 3;
            return 3;
        }
    }
    // The first match in list order wins where points overlap. A miss leaves both the current
    // point and the drag mode as they were.
    for (FPoint* p = m->spline->First(); p; p = FShape::Next(p))
        if (Near(p->x, p->y, s)) {
            m->current = p;
            m->dragMode = 0;
            return 1;
        }
    return 0;
}

bool PointOnSpline(double cx, double cy, double ex, double ey, double px, double py, double sx, double sy)
{
    return OnPiece(sx, sy, cx, cy, ex, ey, px, py, CalcNavZoomSizeX(8), CalcNavZoomSizeY(8), 0);
}

// Tests both pieces of each segment in walking order and takes the first that passes under the
// sample. The added point lands on the sample itself, up to 8 display pixels off the curve, so the
// outline can shift a little.
int InsertPoint(NewFoncDraw* mode, cPointDevice* s, int testOnly)
{
    auto* m = static_cast<SplineMode*>(mode);
    if (!m->spline || !m->spline->First())
        return 0;
    for (auto [p, q] : Segments(m->spline, m->closed != 0)) {
        const Pieces k = PiecesOf(p, q);
        if (!PointOnSpline(k.c1x, k.c1y, k.jx, k.jy, s->X, s->Y, p->x, p->y) &&
            !PointOnSpline(k.c2x, k.c2y, q->x, q->y, s->X, s->Y, k.jx, k.jy))
            continue;
        if (testOnly)
            return 1;
        FPoint* added = FShapeAddSpline2(m->spline, s->X, s->Y, 0, 0, 0, 0);
        if (!added)
            return 0;
        // The point has to sit between p and q in the list, since the list order is the drawing
        // order.
        FShapeMovePoint(m->spline, added, p);
        m->current = added;
        m->grab = *s;
        // Each neighbour now reaches over a part of the old segment, so its tangent towards the
        // new point is halved. The new point gets an eighth of the line from p to q each way: from
        // (0, 0) to (80, 0), its tangents are (10, 0) and (-10, 0).
        p->outDx /= 2;
        p->outDy /= 2;
        q->inDx /= 2;
        q->inDy /= 2;
        const double dx = q->x - p->x, dy = q->y - p->y;
        added->outDx = dx * 0.125;
        added->outDy = dy * 0.125;
        added->inDx = dx * -0.125;
        added->inDy = dy * -0.125;
        // Drag mode 0 lets the press that inserted the point go on to move it while the button is
        // held.
        m->dragMode = 0;
        return 1;
    }
    return 0;
}

void ShapeSpline16(FShape* shape, cPointDevice* a, cPointDevice* c, cPointDevice* e, int first)
{
    if (shape && a && c && e)
        SplitInto(shape, a, c, e, first, 0);
}

namespace {

// Sends the spline to the tool as one stroke: Down, the pieces, then Up at the last sample. For an
// area the pieces are gathered in a shape instead, which PolyFill gets before Up. Fewer than two
// points draw nothing, which also ensures that the loop runs and fills the sample given to Up.
void ApplySpline(SplineMode* m, ToolContext* ctx)
{
    NewTool* tool = ToolOf(ctx);
    const int points = PointCount(m->spline);
    if (!tool || points < 2)
        return;
    OwnedShape area;
    if (m->fill) {
        // Made before Down, so that a failed allocation returns with no stroke begun.
        area.reset(NamedShape(m));
        if (!area)
            return;
    }
    cPointDevice anchor, control, end;
    auto prepare = [](cPointDevice& d, double x, double y, double turn, double fade) {
        d = cPointDevice();
        d.Buttons = 1;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        SetChannel(&d, cPointDevice::Direction, turn);
        SetChannel(&d, cPointDevice::Fade, fade);
    };
    FPoint* first = m->spline->First();
    prepare(anchor, first->x, first->y, 0, 1);
    tool->Down(ctx, &anchor, 0);
    // The span is the number of segments of the outline: an open spline of 3 points has 2, a
    // closed one 3. Fade falls evenly over them from 1 to 0.
    const int n = points + (m->closed ? 1 : 0);
    const double span = n > 1 ? double(n - 1) : 1.0;
    double outTurn = 0, inTurn = 0;
    int k = 1;
    int firstPiece = 1;
    // The first-piece flag is set for one call and then cleared, so the start of the path is given
    // once and later pieces join on to the end of the one before.
    auto send = [&](cPointDevice* a, cPointDevice* c, cPointDevice* e) {
        if (m->fill)
            ShapeSpline16(area.get(), a, c, e, firstPiece);
        else
            tool->Spline(ctx, a, c, e, firstPiece);
        firstPiece = 0;
    };
    for (auto [p, q] : Segments(m->spline, m->closed != 0 || m->fill != 0)) {
        // For an open spline of 3 points, the first segment has t0 = 0, tm = 0.25 and t1 = 0.5.
        // Its samples get the fades 1, 0.875, 0.75, then 0.625 and 0.5.
        const double t0 = (k - 1) / span, t1 = k / span, tm = (t0 + t1) / 2;
        const Pieces pc = PiecesOf(p, q);
        const double mx = (p->x + p->outDx + q->x + q->inDx) / 2, my = (p->y + p->outDy + q->y + q->inDy) / 2;
        // A zero tangent has no direction, so the turn of an earlier segment is kept, or 0 at the
        // start. The in-tangent points backwards along the path and is negated to give the
        // direction of travel.
        if (p->outDx != 0 || p->outDy != 0)
            outTurn = TurnOf(p->outDx, p->outDy);
        if (q->inDx != 0 || q->inDy != 0)
            inTurn = TurnOf(-q->inDx, -q->inDy);
        const double jointTurn = TurnOf(q->x + q->inDx - p->x - p->outDx, q->y + q->inDy - p->y - p->outDy);
        prepare(anchor, p->x, p->y, outTurn, 1 - t0);
        prepare(control, pc.c1x, pc.c1y, TurnOf(mx - p->x, my - p->y), (1 - t0 + 1 - tm) / 2);
        prepare(end, pc.jx, pc.jy, jointTurn, 1 - tm);
        send(&anchor, &control, &end);
        anchor = end;
        prepare(control, pc.c2x, pc.c2y, TurnOf(q->x - mx, q->y - my), (1 - tm + 1 - t1) / 2);
        prepare(end, q->x, q->y, inTurn, 1 - t1);
        send(&anchor, &control, &end);
        ++k;
    }
    if (m->fill) {
        // Reads the stored vector rather than the one dragged in the mode, so a dragged vector
        // must have gone through SetDefaultVector before this.
        GetDefaultVector(&m->vectorStart, &m->vectorEnd);
        tool->PolyFill(ctx, area.get(), m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 0);
    }
    Refresh(ctx);
    tool->Up(ctx, &end, 0);
    RefreshHud(m);
}

int SplineExec(FilterFonc* op, int, int)
{
    auto* m = static_cast<SplineMode*>(ApplyMode(op, &sgSpline));
    ApplySpline(m, ApplyContext(op, m));
    return 1;
}

// A selection is applied directly in the mode's own context. A stroke or an area goes through
// SequenceApply, with SplineExec as the operation to run.
void ApplySeqShape(SplineMode* m)
{
    if (m->select)
        ApplySpline(m, m->Context);
    else
        SequenceApply(m, SplineExec, true);
}

// Does the next step for the current state. After an apply it reopens the same spline for editing;
// while the vector is asked for or dragged it applies with the stored default vector; with a
// spline being edited it applies, or first asks for a vector if the fill mode needs one; with no
// spline it brings back the one given up last.
void SplineEnter(NewFoncDraw* mode)
{
    auto* m = static_cast<SplineMode*>(mode);
    if (m->state == -1) {
        m->state = 0;
        return;
    }
    if (m->state >= 2) {
        Cursor(m, 0);
        GetDefaultVector(&m->vectorStart, &m->vectorEnd);
        ApplySeqShape(m);
        RefreshHud(m);
        m->state = -1;
        return;
    }
    if (m->spline) {
        if (GetToolFillMode(m->Context, &m->grab) == 0) {
            Cursor(m, 0);
            m->state = -1;
            ApplySeqShape(m);
        } else {
            Cursor(m, 15);
            m->state = 2;
        }
        return;
    }
    if (m->previous) {
        m->spline = m->previous;
        m->closed = m->previousClosed;
        // The recalled shape now belongs to the spline slot, so the recall slot must let go of it.
        m->previous = nullptr;
        RefreshHud(m);
    }
}

// Gives the spline up into the recall slot.
void GiveUp(SplineMode* m)
{
    Cursor(m, 0);
    m->current = nullptr;
    // With no spline the recall slot is left alone, so an abort followed by a shutdown still keeps
    // the spline for recall. The slot holds one spline: giving up another deletes the older one.
    if (m->spline) {
        DeleteFShape(m->previous);
        m->previous = m->spline;
        m->previousClosed = m->closed;
        m->spline = nullptr;
    }
}

void SplineShutDown(NewFoncDraw* mode)
{
    auto* m = static_cast<SplineMode*>(mode);
    GiveUp(m);
    m->show = 0;
}

void SplineAbort(NewFoncDraw* mode)
{
    auto* m = static_cast<SplineMode*>(mode);
    GiveUp(m);
    // Must follow GiveUp, which saves the closed flag for the recall.
    m->closed = 0;
}

void NewPoint(SplineMode* m, cPointDevice* s)
{
    m->current = FShapeAddSpline2(m->spline, s->X, s->Y, 0, 0, 0, 0);
    m->grab = *s;
    m->dragMode = 1;
}

void ContextMenu(SplineMode* m, cPointDevice* s)
{
    const bool onPoint = findpoint(m, s) != 0;
    // Test mode leaves the spline unchanged; the insertion itself waits until the menu line is
    // chosen.
    const bool canInsert = !onPoint && InsertPoint(m, s, 1) != 0;
    PopTool pop;
    pop.AddLine(GetLocalString(23810), 1, onPoint ? 0 : kPopDisabled, nullptr);
    pop.AddLine(GetLocalString(23811), 2, canInsert ? 0 : kPopDisabled, nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(23812), 10, !m->spline ? kPopDisabled : (m->closed ? kPopChecked : 0), nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(23813), 20, m->spline ? 0 : kPopDisabled, nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(23814), 30, m->spline && m->spline->First() ? 0 : kPopDisabled, nullptr);
    switch (AIOpenPopup(pop.GetPop(), 2)) {
    case 1:
        // The point to remove is the current one, which findpoint set above if the pointer was on
        // another point. Its pointer is dropped afterwards because the point is gone.
        if (m->current && m->spline)
            FShapeRemovePoint(m->spline, m->current);
        m->current = nullptr;
        break;
    case 2: InsertPoint(m, s, 0); break;
    case 10: m->closed = !m->closed; break;
    case 20: SplineAbort(m); break;
    case 30: SplineEnter(m); break;
    default: break;
    }
    RefreshHud(m);
}

// Runs the editor from pointer samples. The second button opens the menu in each state; otherwise
// the state decides what the sample does.
void SplineEvent(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<SplineMode*>(mode);
    if (!s)
        return;
    if (Button2(s)) {
        ContextMenu(m, s);
        return;
    }
    // An applied spline stays in memory until the next press, so that Enter can reopen it. That
    // press deletes it and then goes on below as the first point of a new spline.
    if (m->state == -1) {
        if (!Button1(s))
            return;
        DeleteFShape(m->spline);
        m->spline = nullptr;
        m->current = nullptr;
        m->state = 0;
    }
    switch (m->state) {
    case 0:
        TestLockAxePDev(s);
        m->hover = *s;
        if (Button1(s)) {
            if (!m->spline) {
                m->spline = NamedShape(m);
                if (!m->spline)
                    break;
                NewPoint(m, s);
                // A press away from a closed spline adds no point, so a new spline must start open
                // to take its second one.
                m->closed = 0;
            } else if (findpoint(m, s) == 0 && InsertPoint(m, s, 0) == 0) {
                if (Control()) {
                    m->dragMode = 5;
                    m->grab = *s;
                } else if (!m->closed) {
                    NewPoint(m, s);
                } else {
                    m->dragMode = 4;
                }
            }
            m->state = 1;
        }
        break;
    case 1: {
        if (!Held(s)) {
            m->state = 0;
            break;
        }
        if (m->dragMode == 5) {
            // Moves by the step since the last sample, and grab must follow each time. From a grab
            // at 10, samples at 14 and 15 move the points by 4 and then 1.
            const double dx = s->X - m->grab.X, dy = s->Y - m->grab.Y;
            for (FPoint* p = m->spline ? m->spline->First() : nullptr; p; p = FShape::Next(p)) {
                p->x += dx;
                p->y += dy;
            }
            m->grab = *s;
        }
        FPoint* c = m->current;
        if (!c)
            break;
        if (m->dragMode >= 1 && m->dragMode <= 3) {
            TestLockAxeOrigineXYPDev(c->x, c->y, s);
            // Tangents are cut to whole units towards zero: 7.9 becomes 7 and -7.9 becomes -7.
            const double vx = std::trunc(s->X - c->x), vy = std::trunc(s->Y - c->y);
            if (m->dragMode == 1 || m->dragMode == 2) {
                c->outDx = vx;
                c->outDy = vy;
                // The opposite tangent mirrors the dragged one, which keeps the curve smooth
                // through the point. Holding Control on an existing handle leaves the other side
                // alone and allows a corner; a new point mirrors in either case.
                if (m->dragMode == 1 || !Control()) {
                    c->inDx = -vx;
                    c->inDy = -vy;
                }
            } else {
                c->inDx = vx;
                c->inDy = vy;
                if (!Control()) {
                    c->outDx = -vx;
                    c->outDy = -vy;
                }
            }
        } else if (m->dragMode == 0) {
            TestLockAxePDev(s);
            c->x = s->X;
            c->y = s->Y;
        }
        break;
    }
    case 2:
        TestLockAxePDev(s);
        // Both ends follow the pointer until the press, so a vector dragged nowhere has zero
        // length.
        m->hover = m->vectorStart = m->vectorEnd = *s;
        if (Held(s))
            m->state = 3;
        break;
    case 3:
        TestLockAxeOriginePDev(&m->vectorStart, s);
        m->hover = *s;
        // The release does not move the end of the vector. State 4 does its work on the next
        // sample, in the default branch.
        if (!Held(s))
            m->state = 4;
        else
            m->vectorEnd = *s;
        break;
    default:
        Cursor(m, 0);
        // The dragged vector is stored first because SplineEnter and ApplySpline read it back
        // through GetDefaultVector.
        SetDefaultVector(&m->vectorStart, &m->vectorEnd);
        SplineEnter(m);
        return;
    }
    RefreshHud(m);
}

void SplinePreview(SplineMode* m)
{
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud || m->state == -1 || !m->spline)
        return;
    cHudContext* hud = ctx->Hud;
    const auto kind = static_cast<cHudContext::eHandle>(0);
    for (FPoint* p = m->spline->First(); p; p = FShape::Next(p))
        hud->DrawHandle(cPoint2D(p->x, p->y), kind, kShapeColour, false);
    // The closing segment is also drawn while the vector is placed, even if the spline is open.
    const bool closing = m->closed || (m->state >= 2 && m->state <= 4);
    for (auto [p, q] : Segments(m->spline, closing)) {
        const Pieces k = PiecesOf(p, q);
        hud->DrawSpline(cPoint2D(p->x, p->y), cPoint2D(k.c1x, k.c1y), cPoint2D(k.jx, k.jy), kShapeColour);
        hud->DrawSpline(cPoint2D(k.jx, k.jy), cPoint2D(k.c2x, k.c2y), cPoint2D(q->x, q->y), kShapeColour);
    }
    if (m->state >= 2 && m->state <= 4) {
        DrawPointerCross(hud, P(m->hover), kGuideColour, true);
        if (m->state >= 3)
            hud->DrawLine(P(m->vectorStart), P(m->vectorEnd), kGuideColour);
    }
    if ((m->state == 0 || m->state == 1) && m->current) {
        FPoint* c = m->current;
        const cPoint2D at(c->x, c->y), out(c->x + c->outDx, c->y + c->outDy), in(c->x + c->inDx, c->y + c->inDy);
        hud->DrawLine(at, out, kGuideColour);
        hud->DrawLine(at, in, kGuideColour);
        hud->DrawHandle(at, kind, kGuideColour, false);
        hud->DrawHandle(out, kind, kGuideColour, false);
        hud->DrawHandle(in, kind, kGuideColour, false);
    }
}

void SplineHud(NewFoncDraw* mode)
{
    auto* m = static_cast<SplineMode*>(mode);
    if (m->spline && m->show)
        SplinePreview(m);
}

void SplineActivate(NewFoncDraw* mode)
{
    auto* m = static_cast<SplineMode*>(mode);
    m->state = 0;
    m->show = 1;
    // Select is tested before fill because the selection mode sets both flags.
    if (m->select) {
        m->closed = 1;
        InstallSelectTool();
        Shape_Select_Spline();
    } else if (m->fill) {
        m->closed = 1;
        InstallFillTool();
        Shape_FreeSplineFill();
    } else {
        m->closed = 0;
        Shape_FreeSpline();
    }
}

// The stroke, area and selection modes are one shared object, so the recalled spline carries over
// between them. Each call rewrites the flags that SplineActivate and ApplySpline read, so it must
// come before activation.
NewFoncDraw* FillSpline(int nameId, int fill, int select, int paints)
{
    SplineMode& m = sgSpline;
    m.Name = GetLocalString(nameId);
    m.CursorMode = 0;
    m.DrawsOnImage = static_cast<std::uint8_t>(paints);
    m.Event = SplineEvent;
    m.FoncTicks = FoncTicks;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = RefreshDrawPreview;
    m.FoncRefreshHud = SplineHud;
    m.FoncShutDown = SplineShutDown;
    m.FoncActivate = SplineActivate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = SplineAbort;
    m.FoncEnter = SplineEnter;
    m.fill = fill;
    m.select = select;
    return &m;
}

// ---- Three-point spline --------------------------------------------------------

struct Spline3Mode : NewFoncDraw {
    cPointDevice hover, start, end, bend;
    int state = 0; // -1 drawn, 0 idle, 1 dragging the chord, 2 bending, 3 drawn with Control
};

Spline3Mode sgSpline3;

// Places the control so that the curve passes through the bend at its middle. For a chord from (0,
// 0) to (10, 0) and a bend at (5, 3), the control is (5, 6), and the curve's middle lies halfway
// between the chord and it, at (5, 3).
void Tension(Spline3Mode const* m, double* qx, double* qy)
{
    const double mx = (m->start.X + m->end.X) / 2, my = (m->start.Y + m->end.Y) / 2;
    *qx = mx + 2 * (m->bend.X - mx);
    *qy = my + 2 * (m->bend.Y - my);
}

void Spline3ReleaseDraw(Spline3Mode* m, ToolContext* ctx)
{
    NewTool* tool = ToolOf(ctx);
    if (!tool)
        return;
    ClearPointDeviceFlags(&m->start);
    ClearPointDeviceFlags(&m->end);
    SetChannel(&m->start, cPointDevice::Fade, 0.0);
    SetChannel(&m->end, cPointDevice::Fade, 1.0);
    tool->Down(ctx, &m->start, 0);
    // The control copies the start sample for its other channels; the raw position must be set
    // along with the position, or it would still be the start's.
    cPointDevice control = m->start;
    Tension(m, &control.X, &control.Y);
    control.RawX = control.X;
    control.RawY = control.Y;
    tool->Spline(ctx, &m->start, &control, &m->end, 1);
    Refresh(ctx);
    tool->Up(ctx, &m->end, 0);
    Refresh(ctx);
}

void Spline3Event(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<Spline3Mode*>(mode);
    if (!s)
        return;
    switch (m->state) {
    case -1:
    case 3:
        // Waits for the button to be released, so one press draws one curve. After a plain draw
        // the next press starts a new chord; after one with Control the chord is kept and can be
        // bent again.
        if (!Button1(s))
            m->state = m->state == -1 ? 0 : 2;
        return;
    case 0:
        TestLockAxePDev(s);
        m->hover = *s;
        if (Button1(s)) {
            m->start = m->end = *s;
            m->state = 1;
        }
        break;
    case 1:
        TestLockAxeOriginePDevEllipse(&m->start, s);
        m->hover = m->end = *s;
        if (!Held(s)) {
            m->bend = *s;
            m->state = 2;
        }
        break;
    default:
        TestLockAxeOriginePDevEllipse(&m->start, s);
        m->hover = m->bend = *s;
        if (Button1(s)) {
            Spline3ReleaseDraw(m, m->Context);
            m->state = Control() ? 3 : -1;
        }
        break;
    }
    RefreshHud(m);
}

void Spline3Hud(NewFoncDraw* mode)
{
    auto* m = static_cast<Spline3Mode*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud || (ctx->Project && !ctx->Project->CurrentImageIsEditable()))
        return;
    if (NewTool* tool = ToolOf(ctx))
        tool->Preview(ctx, &m->hover, 0);
    if (m->state == 1) {
        ctx->Hud->DrawLine(P(m->start), P(m->end), kShapeColour);
    } else if (m->state == 2) {
        double qx, qy;
        Tension(m, &qx, &qy);
        ctx->Hud->DrawSpline(P(m->start), cPoint2D(qx, qy), P(m->end), kShapeColour);
    }
}

int Spline3Exec(FilterFonc* op, int, int)
{
    auto* m = static_cast<Spline3Mode*>(ApplyMode(op, &sgSpline3));
    Spline3ReleaseDraw(m, ApplyContext(op, m));
    return 1;
}

void Spline3Enter(NewFoncDraw* mode)
{
    auto* m = static_cast<Spline3Mode*>(mode);
    // When idle, Enter takes up the last chord and bend again for another curve. In other states
    // it applies the curve and returns to idle.
    if (m->state == 0) {
        m->state = 2;
        return;
    }
    SequenceApply(m, Spline3Exec, false);
    m->state = 0;
}

void Spline3Activate(NewFoncDraw* mode)
{
    static_cast<Spline3Mode*>(mode)->state = 0;
    Shape_FreeSpline();
}

void Spline3Abort(NewFoncDraw* mode)
{
    static_cast<Spline3Mode*>(mode)->state = 0;
    RefreshHud(mode);
}

NewFoncDraw* InitSpline3P()
{
    Spline3Mode& m = sgSpline3;
    m.Name = "Spline 3 Pts";
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = Spline3Event;
    m.FoncTicks = FoncTicks;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = RefreshDrawPreview;
    m.FoncRefreshHud = Spline3Hud;
    m.FoncShutDown = Nothing;
    m.FoncActivate = Spline3Activate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = Spline3Abort;
    m.FoncEnter = Spline3Enter;
    return &m;
}

} // namespace

NewFoncDraw* InitNewFreeSpline()
{
    // The setting is read when the mode is made, and it affects the stroke alone: the area and
    // selection modes use the free spline in both cases.
    if (gSplineMode != 0)
        return InitSpline3P();
    return FillSpline(23385, 0, 0, 1);
}

NewFoncDraw* InitNewFreeSplineFill()
{
    return FillSpline(23386, 1, 0, 1);
}

NewFoncDraw* InitNewFreeSplineSelect()
{
    return FillSpline(24583, 1, 1, 0);
}

int SplineModeState()
{
    return sgSpline.state;
}

// The shape still belongs to the mode, and the first press after an apply deletes it.
FShape const* SplineModeShape()
{
    return sgSpline.spline;
}

int Spline3ModeState()
{
    return sgSpline3.state;
}

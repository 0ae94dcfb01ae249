// The freehand fill mode (fill, cut and select variants: the outline is drawn
// with the pointer) and the line fill mode (fill and cut variants: the corners
// of a polygon are clicked).
#include "tools/freehandfill.h"

#include "core/localstring.h"
#include "core/point2d.h"
#include "display/navigator.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/fillvector.h"
#include "tools/mainpanel.h"
#include "tools/modehelpers.h"
#include "tools/toolhooks.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <cmath>
#include <cstdio>

using namespace nModeHelpers;

namespace {

// The freehand switches leave a different variant to their default branch, cut in FreeHandDraw and
// select in FreeHandActivate, so a new variant needs a case of its own in both. The line fill code
// treats whatever is not kFill as a cut.
enum { kFill = 0, kCut = 1, kSelect = 2 };

void Nothing(NewFoncDraw*) {}

cPoint2D P(cPointDevice const& d)
{
    return cPoint2D(d.X, d.Y);
}

// Without a tool the result is -1, which equals neither 0 nor 6, the two values the cut branches
// compare it with.
int DrawModeOf(ToolContext* ctx)
{
    NewTool* tool = ToolOf(ctx);
    return tool ? tool->DrawMode : -1;
}

// ---- Freehand ------------------------------------------------------------------

struct FreeHandMode : NewFoncDraw {
    // start and second keep the first two samples so that the release can run the curve back
    // through them. last is the newest sample taken into the curve, and anchor is the point the
    // curve has reached. The vector has fields of its own, so the outline stays intact while the
    // vector is dragged.
    cPointDevice start, second, anchor, last, hover, vectorStart, vectorEnd;
    int state = 0; // 0 idle, 1 pressed, 2 outlining, 3 vector asked for, 4 dragging it
    OwnedShape shape;
    // 1 until the first curve piece is added. FreeHandDraw also reads it as the sign of an empty
    // outline, as after a click without movement.
    int firstPiece = 0;
    int variant = kFill;
};

FreeHandMode sgFreeHand;

// Each piece runs from one midpoint to the next with the sample between them as its middle point,
// which rounds the outline at the samples. With anchor (5,0), last (10,0) and a new sample
// (10,10), mid is (10,5) and the piece goes from (5,0) by (10,0) to (10,5). The curve so trails
// the pointer by half a step.
void FreeHandMoveDraw(FreeHandMode* m, cPointDevice* s)
{
    // A repeated position adds no piece, which is why a click without movement leaves firstPiece
    // at 1.
    if (s->X == m->last.X && s->Y == m->last.Y)
        return;
    if (NewTool* tool = ToolOf(m->Context))
        tool->Move(m->Context, s, 0);
    cPointDevice mid;
    MixPointDevice(&m->last, s, &mid, 0.5);
    FShapeAddPDevSpline(m->shape.get(), &m->anchor, &m->last, &mid, m->firstPiece);
    m->firstPiece = 0;
    // anchor and last move on only after the piece is added, since it is built from their old
    // values.
    m->anchor = mid;
    m->last = *s;
    RefreshHud(m);
}

// Both the pointer path and FreeHandExec end here, so the drawing goes by the mode's fields and
// the ctx passed in, not by m->Context, which can be a different one.
void FreeHandDraw(FreeHandMode* m, ToolContext* ctx)
{
    NewTool* tool = ToolOf(ctx);
    if (!tool || !m->shape)
        return;
    switch (m->variant) {
    case kFill:
        tool->Down(ctx, &m->start, 0);
        tool->PolyFill(ctx, m->shape.get(), m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 0);
        Refresh(ctx);
        tool->Up(ctx, &m->start, 0);
        SetDefaultVector(&m->vectorStart, &m->vectorEnd);
        break;
    case kSelect:
        // An empty outline would give PolyFill nothing to select, so a plain click calls
        // SelectNone instead.
        if (m->firstPiece) {
            SelectNone();
            break;
        }
        tool->Down(ctx, &m->start, 0);
        tool->PolyFill(ctx, m->shape.get(), m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 0);
        tool->Up(ctx, &m->start, 0);
        tool->Preview(ctx, &m->start, 0);
        break;
    default:
        if (m->firstPiece)
            break;
        // Draw mode 6 or the second button takes the Cut call. Otherwise only draw mode 0 makes a
        // brush, and other draw modes leave everything as it was.
        if (DrawModeOf(ctx) == 6 || Button2(&m->anchor))
            NewCustomBrushFromFShapeCut(ctx, m->shape.get(), -1);
        else if (DrawModeOf(ctx) == 0)
            NewCustomBrushFromFShape(ctx, m->shape.get(), -1);
        break;
    }
}

int FreeHandExec(FilterFonc* op, int, int)
{
    auto* m = static_cast<FreeHandMode*>(ApplyMode(op, &sgFreeHand));
    FreeHandDraw(m, ApplyContext(op, m));
    return 1;
}

// Only the fill goes through ApplyFilter16, which gets FreeHandExec as its callback; cut and
// select run once, on the mode's own context.
void FreeHandApplySeq(FreeHandMode* m)
{
    if (m->variant == kFill) {
        char title[2048];
        // A null name gives an empty first part, and snprintf cuts a title that is too long for
        // the buffer.
        std::snprintf(title, sizeof title, "%s %s", m->Name ? m->Name : "", GetLocalString(23210));
        FilterFonc op;
        op.name = m->Name;
        op.title = title;
        op.apply = FreeHandExec;
        op.noStencil = 1;
        op.sameSeed = 1;
        op.user1 = m;
        ApplyFilter16(&op);
    } else {
        FreeHandDraw(m, m->Context);
    }
}

// A cut never asks for a vector. The fill mode is queried with the press sample, because the
// current one has its buttons up by the time of the release.
bool NeedsVector(FreeHandMode* m)
{
    return m->variant != kCut && GetToolFillMode(m->Context, &m->start) != 0;
}

// Takes one pointer sample; the state decides what a press or a release means. Without a vector
// the states run 0, 1, 2, 0, and with one 0, 1, 2, 3, 4, 0. A release straight after the press
// goes from 1 to the closing code without passing 2.
void FreeHandEvent(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<FreeHandMode*>(mode);
    if (!s)
        return;
    const bool held = Held(s);
    switch (m->state) {
    case 0:
        TestLockAxePDev(s);
        if (held) {
            m->shape.reset(NamedShape(m));
            m->start = m->second = m->anchor = m->last = *s;
            m->firstPiece = 1;
            m->state = 1;
        }
        break;
    case 1:
    case 2:
        TestLockAxePDev(s);
        // The second held sample adds no piece; it only sets where the curve begins. With start
        // (0,0) and second (10,0) that is (5,0), and the first piece waits for the next sample
        // that moves.
        if (held && m->state == 1) {
            m->second = *s;
            MixPointDevice(&m->start, s, &m->anchor, 0.5);
            m->last = *s;
            m->state = 2;
            return;
        }
        if (held) {
            FreeHandMoveDraw(m, s);
            return;
        }
        // The release closes the outline smoothly back through the start.
        if (NewTool* tool = ToolOf(m->Context))
            tool->Move(m->Context, s, 0);
        if (m->shape) {
            // Feeding start and second in again ends the last piece at their midpoint, the point
            // where the curve began. With start (0,0) and second (10,0) both ends lie at (5,0), so
            // no gap is left.
            cPointDevice release = *s, start = m->start, second = m->second;
            FreeHandMoveDraw(m, &release);
            FreeHandMoveDraw(m, &start);
            FreeHandMoveDraw(m, &second);
        }
        if (NeedsVector(m)) {
            Cursor(m, 15);
            m->state = 3;
        } else {
            FreeHandDraw(m, m->Context);
            m->state = 0;
        }
        break;
    case 3:
        if (held) {
            TestLockAxePDev(s);
            // Both ends start equal, so a press released without a drag gives a vector of no
            // length.
            m->hover = m->vectorStart = m->vectorEnd = *s;
            m->state = 4;
        } else {
            TestLockAxePDev(s);
            m->hover = *s;
        }
        break;
    default:
        if (held) {
            TestLockAxeOriginePDev(&m->vectorStart, s);
            m->hover = m->vectorEnd = *s;
        } else {
            // The release draws with the vector of the last held sample; its own position is not
            // taken.
            Cursor(m, 0);
            FreeHandDraw(m, m->Context);
            m->state = 0;
        }
        break;
    }
    RefreshHud(m);
}

// Finishes from the keyboard what the pointer would finish. While a vector is awaited or dragged,
// the default vector replaces it, so when one is needed a first Enter asks for it and a second
// accepts the default.
void FreeHandEnter(NewFoncDraw* mode)
{
    auto* m = static_cast<FreeHandMode*>(mode);
    if (m->state == 3 || m->state == 4) {
        Cursor(m, 0);
        GetDefaultVector(&m->vectorStart, &m->vectorEnd);
        FreeHandApplySeq(m);
        m->state = 0;
        return;
    }
    // The shape is kept after drawing and after an abort, so Enter in state 0 applies the last
    // outline again.
    if (!m->shape)
        return;
    if (NeedsVector(m)) {
        Cursor(m, 15);
        m->state = 3;
        return;
    }
    Cursor(m, 0);
    FreeHandApplySeq(m);
    m->state = 0;
}

void FreeHandAbort(NewFoncDraw* mode)
{
    Cursor(mode, 0);
    static_cast<FreeHandMode*>(mode)->state = 0;
}

// Leaves state as it is; FreeHandActivate sets it back to 0 when the mode is next entered.
void FreeHandShutDown(NewFoncDraw* mode)
{
    Cursor(mode, 0);
}

void FreeHandHud(NewFoncDraw* mode)
{
    auto* m = static_cast<FreeHandMode*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud || !m->shape || m->state == 0)
        return;
    cHudContext* hud = ctx->Hud;
    FPoint* prev = nullptr;
    for (FPoint* p = m->shape->First(); p; p = FShape::Next(p)) {
        if (prev)
            hud->DrawLine(cPoint2D(prev->x, prev->y), cPoint2D(p->x, p->y), kShapeColour);
        prev = p;
    }
    // The cross appears as soon as a vector is asked for, but the line waits for state 4, since
    // until the press vectorStart still holds an earlier value.
    if (m->state >= 3)
        DrawPointerCross(hud, P(m->hover), kGuideColour, true);
    if (m->state == 4)
        hud->DrawLine(P(m->vectorEnd), P(m->vectorStart), kGuideColour);
}

void FreeHandActivate(NewFoncDraw* mode)
{
    auto* m = static_cast<FreeHandMode*>(mode);
    m->state = 0;
    switch (m->variant) {
    case kFill:
        Shape_FreeHandFill();
        InstallFillTool();
        break;
    case kCut:
        InstallCutBrushTool();
        Shape_CutFreeHand();
        break;
    default:
        Shape_Select_FHand();
        InstallSelectTool();
        break;
    }
}

// The three freehand variants share one object. Setting up one renames and re-aims the mode that
// an earlier call returned, while its state and shape carry over.
NewFoncDraw* FillFreeHand(int nameId, int variant, int paints)
{
    FreeHandMode& m = sgFreeHand;
    m.Name = GetLocalString(nameId);
    m.CursorMode = 0;
    m.DrawsOnImage = static_cast<std::uint8_t>(paints);
    m.Event = FreeHandEvent;
    m.FoncTicks = FoncTicks;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = RefreshDrawPreview;
    m.FoncRefreshHud = FreeHandHud;
    m.FoncShutDown = FreeHandShutDown;
    m.FoncActivate = FreeHandActivate;
    m.FoncInactivate = variant == kSelect ? Nothing : nullptr;
    m.FoncAbort = FreeHandAbort;
    m.FoncEnter = FreeHandEnter;
    m.variant = variant;
    return &m;
}

// ---- Line fill -----------------------------------------------------------------

struct LineFillMode : NewFoncDraw {
    // corner and end serve twice: while corners are placed, corner is the last one added and the
    // origin of the axis lock; from the vector press on, they are the two ends of the vector.
    cPointDevice start, corner, end, hover;
    int state = 0; // -1 finished, 0 idle, 1 held after a corner, 2 placing, 3 vector asked, 4 its press, 5 dragging
    OwnedShape shape;
    int variant = kFill;
};

LineFillMode sgLineFill;

void LineFillDraw(LineFillMode* m, ToolContext* ctx)
{
    NewTool* tool = ToolOf(ctx);
    if (!tool || !m->shape)
        return;
    if (m->variant == kFill) {
        // In the vector states corner and end hold the vector.
        tool->Down(ctx, &m->start, 0);
        // When no vector was asked for, AddCorner has left corner and end on the same point, so
        // the vector passed has no length.
        tool->PolyFill(ctx, m->shape.get(), m->corner.X, m->corner.Y, m->end.X, m->end.Y, 0);
        Refresh(ctx);
        tool->Up(ctx, &m->start, 0);
        SetDefaultVector(&m->corner, &m->end);
        return;
    }
    // Only a first press with button bits of exactly 1 can make a brush without the Cut call:
    // Buttons 1 goes on to the draw mode test, while 2 or 3 cuts at once.
    if (DrawModeOf(ctx) == 6 || (m->start.Buttons & 7u) != 1u)
        NewCustomBrushFromFShapeCut(ctx, m->shape.get(), -1);
    else if (DrawModeOf(ctx) == 0)
        NewCustomBrushFromFShape(ctx, m->shape.get(), -1);
}

int LineFillExec(FilterFonc* op, int, int)
{
    auto* m = static_cast<LineFillMode*>(ApplyMode(op, &sgLineFill));
    LineFillDraw(m, ApplyContext(op, m));
    return 1;
}

void LineFillApplySeq(LineFillMode* m)
{
    if (m->variant == kFill)
        SequenceApply(m, LineFillExec, true);
    else
        LineFillDraw(m, m->Context);
}

// Called while the closing button is still down. State 3 waits for its release before a vector
// press can count, and state -1 waits likewise, so that the same press does not start a new
// polygon.
void Finish(LineFillMode* m)
{
    if (m->variant == kFill && GetToolFillMode(m->Context, &m->start) != 0) {
        Cursor(m, 15);
        m->state = 3;
        return;
    }
    LineFillDraw(m, m->Context);
    m->state = -1;
}

void AddCorner(LineFillMode* m, cPointDevice* s)
{
    FShapeAddPDevPoint(m->shape.get(), s);
    m->corner = m->end = *s;
}

// A fill with a vector runs 0, then 1 and 2 for each corner, then 3, 4, 5 and -1; without a vector
// it goes from 2 straight to -1. One sample with no button held then brings it back to 0.
void LineFillEvent(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<LineFillMode*>(mode);
    if (!s)
        return;
    const bool held = Held(s);
    switch (m->state) {
    case -1:
        if (!held)
            m->state = 0;
        return;
    case 0:
        TestLockAxePDev(s);
        m->hover = *s;
        if (held) {
            m->shape.reset(NamedShape(m));
            if (!m->shape)
                break;
            m->start = *s;
            AddCorner(m, s);
            m->state = 1;
        }
        break;
    case 1:
        // The corner was added at the press, so dragging moves only hover and end, not the corner
        // itself.
        TestLockAxeOriginePDev(&m->corner, s);
        m->hover = *s;
        if (!held)
            m->state = 2;
        else
            m->end = *s;
        break;
    case 2:
        TestLockAxeOriginePDev(&m->corner, s);
        m->hover = *s;
        // Tested before the first button, so the second button closes the polygon wherever it is
        // pressed and adds that position as the last corner.
        if (Button2(s)) {
            AddCorner(m, s);
            Finish(m);
        } else if (Button1(s) && std::fabs(m->start.X - s->X) <= CalcNavZoomSizeX(5) &&
                   std::fabs(m->start.Y - s->Y) <= CalcNavZoomSizeY(5)) {
            // A press near the first corner closes the polygon. If both limits come to 5 and start
            // is (100,100), (103,98) closes it and (106,100) adds a corner. The fill adds the
            // exact start point rather than the pressed one; the cut passes the shape on without a
            // further point.
            if (m->variant == kFill) {
                if (NewTool* tool = ToolOf(m->Context))
                    tool->Move(m->Context, s, 0);
                cPointDevice start = m->start;
                AddCorner(m, &start);
                Finish(m);
            } else {
                LineFillDraw(m, m->Context);
                m->state = -1;
            }
        } else if (Button1(s)) {
            AddCorner(m, s);
            m->state = 1;
        } else {
            m->end = *s;
        }
        break;
    case 3:
        TestLockAxePDev(s);
        m->hover = *s;
        if (!held)
            m->state = 4;
        break;
    case 4:
        TestLockAxePDev(s);
        m->hover = *s;
        if (held) {
            m->corner = m->end = *s;
            m->state = 5;
        }
        break;
    default:
        TestLockAxeOriginePDev(&m->corner, s);
        // Set before the release is tested, so the release position itself becomes the end of the
        // vector.
        m->hover = m->end = *s;
        if (!held) {
            Cursor(m, 0);
            LineFillDraw(m, m->Context);
            m->state = -1;
        }
        break;
    }
    RefreshHud(m);
}

// Closes the polygon by adding its start point, then applies it or asks for a vector. No button is
// held here, so the wait goes straight to state 4 and the end state is 0, where Finish uses 3 and
// -1.
void LineFillEnter(NewFoncDraw* mode)
{
    auto* m = static_cast<LineFillMode*>(mode);
    if (m->state >= 3) {
        Cursor(m, 0);
        GetDefaultVector(&m->corner, &m->end);
        LineFillApplySeq(m);
        m->state = 0;
        return;
    }
    if (!m->shape)
        return;
    cPointDevice start = m->start;
    AddCorner(m, &start);
    RefreshHud(m);
    if (GetToolFillMode(m->Context, &m->start) == 0) {
        Cursor(m, 0);
        LineFillApplySeq(m);
        m->state = 0;
    } else {
        Cursor(m, 15);
        m->state = 4;
    }
}

// State -1 rather than 0, so a button still held during the abort cannot place a first corner.
void LineFillAbort(NewFoncDraw* mode)
{
    Cursor(mode, 0);
    static_cast<LineFillMode*>(mode)->state = -1;
}

void LineFillHud(NewFoncDraw* mode)
{
    auto* m = static_cast<LineFillMode*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud || m->state == -1 || (ctx->Project && !ctx->Project->CurrentImageIsEditable()))
        return;
    cHudContext* hud = ctx->Hud;
    if (m->shape && m->state >= 1) {
        FPoint* prev = nullptr;
        for (FPoint* p = m->shape->First(); p; p = FShape::Next(p)) {
            if (prev)
                hud->DrawLine(cPoint2D(prev->x, prev->y), cPoint2D(p->x, p->y), kShapeColour);
            prev = p;
        }
        // Up to state 3 the last corner is joined to the pointer; from state 4 on the polygon is
        // closed, and the edge back to the first point is drawn instead.
        if (m->state <= 3 && prev)
            hud->DrawLine(P(m->hover), cPoint2D(prev->x, prev->y), kShapeColour);
        if (m->state >= 4 && prev && m->shape->First())
            hud->DrawLine(cPoint2D(m->shape->First()->x, m->shape->First()->y), cPoint2D(prev->x, prev->y),
                          kShapeColour);
    }
    if (m->state == 5)
        hud->DrawLine(P(m->end), P(m->corner), kGuideColour);
    // The cross-hair follows the pointer over the displays, and a shape anywhere.
    DrawPointerCross(hud, P(m->hover), kGuideColour, m->state > 0);
}

void LineFillShutDown(NewFoncDraw* mode)
{
    Cursor(mode, 0);
}

void LineFillActivate(NewFoncDraw* mode)
{
    auto* m = static_cast<LineFillMode*>(mode);
    m->state = 0;
    if (m->variant == kFill) {
        Shape_LineFill();
        InstallFillTool();
    } else {
        Shape_CutPoly();
        InstallCutBrushTool();
    }
}

// Fill and cut share one object, so the variant set last applies to every pointer returned before.
NewFoncDraw* FillLineFill(int nameId, int variant)
{
    LineFillMode& m = sgLineFill;
    m.Name = GetLocalString(nameId);
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = LineFillEvent;
    m.FoncTicks = FoncTicks;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = RefreshDrawPreview;
    m.FoncRefreshHud = LineFillHud;
    m.FoncShutDown = LineFillShutDown;
    m.FoncActivate = LineFillActivate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = LineFillAbort;
    m.FoncEnter = LineFillEnter;
    m.variant = variant;
    return &m;
}

} // namespace

NewFoncDraw* InitNewFreeHandFill()
{
    return FillFreeHand(23384, kFill, 1);
}

NewFoncDraw* InitNewFreeHandCut()
{
    return FillFreeHand(23747, kCut, 1);
}

// The one variant set up with DrawsOnImage at 0.
NewFoncDraw* InitNewFHandSelect()
{
    return FillFreeHand(24580, kSelect, 0);
}

NewFoncDraw* InitNewLineFill()
{
    return FillLineFill(23389, kFill);
}

NewFoncDraw* InitNewCutPoly()
{
    return FillLineFill(23785, kCut);
}

int FreeHandFillState()
{
    return sgFreeHand.state;
}

// The mode keeps ownership, and the next press replaces the shape, so the pointer must not be held
// across events.
FShape const* FreeHandFillShape()
{
    return sgFreeHand.shape.get();
}

int LineFillState()
{
    return sgLineFill.state;
}

FShape const* LineFillShape()
{
    return sgLineFill.shape.get();
}

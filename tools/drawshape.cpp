/*
 * Turns pointer samples into strokes of the context's current tool and keeps a recording of them
 * for replay. Each mode is a static object whose callbacks an init function fills in, and the two
 * dot variants share one object. The event handlers run a small state machine: a press starts a
 * fresh recording and calls Down, held samples draw and are recorded, and the release calls Up.
 * Enter passes the matching ExecApply to ApplyFilter16; ExecApply finds the mode again through
 * user1 and redraws from the recording, so Enter does nothing before a first press.
 */
#include "tools/drawshape.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "raster/pointdevice.h"
#include "raster/shape.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/mainpanel.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapemodes.h"

#include <cstdio>
#include <memory>

namespace {

// Shapes come from NewFShape and must go back through DeleteFShape, not through plain delete.
struct ShapeDeleter {
    void operator()(FShape* s) const { DeleteFShape(s); }
};
using OwnedShape = std::unique_ptr<FShape, ShapeDeleter>;

// Any of the three lowest button bits counts: Buttons 4 is held, Buttons 8 is not.
bool Held(cPointDevice const* d)
{
    return (d->Buttons & 7u) != 0;
}

NewTool* ToolOf(ToolContext* ctx)
{
    return ctx ? ctx->Tool : nullptr;
}

void Refresh(ToolContext* ctx)
{
    if (ctx && ctx->RefreshCB)
        ctx->RefreshCB(ctx);
}

void Nothing(NewFoncDraw*) {}

// Shows the tool's ghost at the last hover sample.
template <class Mode>
void PreviewAtHover(NewFoncDraw* mode, int, int, int, int)
{
    auto* m = static_cast<Mode*>(mode);
    ToolContext* ctx = m->Context;
    if (NewTool* tool = ToolOf(ctx))
        tool->Preview(ctx, &m->hover, 0);
}

// Starts a new recording named after the mode; the previous one is dropped.
void Restart(OwnedShape& shape, NewFoncDraw const* mode)
{
    // This frees the old shape, so a pointer obtained earlier from RecordedShape is dead
    // afterwards.
    shape.reset(NewFShape(cWString(mode->Name ? mode->Name : "", cWString::eDefault)));
}

void Apply(NewFoncDraw* mode, int (*exec)(FilterFonc*, int, int))
{
    char title[1024];
    ShapeApplyTitle(title, int(sizeof title), mode->Name);
    FilterFonc op;
    op.name = mode->Name;
    op.title = title;
    op.apply = exec;
    op.noStencil = 1;
    op.sameSeed = 1;
    // ExecApply casts user1 back to NewFoncDraw first, so the pointer stored here must have
    // exactly that type.
    op.user1 = mode;
    ApplyFilter16(&op);
}

ToolContext* ContextOf(FilterFonc* op, NewFoncDraw* mode)
{
    // The filter's own context wins over the mode's, so a replay draws where the filter directs
    // it.
    return op && op->context ? op->context : mode->Context;
}

// ---- Freehand ----------------------------------------------------------------

struct DrawMode : NewFoncDraw {
    cPointDevice hover;
    cPointDevice anchor;
    // The held-back sample: the control point of the next piece.
    cPointDevice last;
    // 0 idle, 1 pressed with one sample, 2 dragging with pieces being drawn.
    int state = 0;
    int firstPiece = 0;
    OwnedShape shape;
};

DrawMode sgDraw;

// One piece of the curve: to the midpoint of the held-back sample and s.
void MoveDraw(DrawMode* m, cPointDevice* s)
{
    ToolContext* ctx = m->Context;
    NewTool* tool = ToolOf(ctx);
    tool->Move(ctx, s, 0);
    cPointDevice mid;
    // With anchor (0,0), last (10,0) and s (20,10) the midpoint is (15,5). The piece runs from
    // (0,0) to (15,5), bending towards (10,0), and the next one starts at (15,5) with (20,10) as
    // its control point.
    MixPointDevice(&m->last, s, &mid, 0.5);
    tool->Spline(ctx, &m->anchor, &m->last, &mid, m->firstPiece);
    m->firstPiece = 0;
    m->anchor = mid;
    m->last = *s;
    Refresh(ctx);
    FShapeAddPDevPoint(m->shape.get(), s);
}

// Resets only the state; the recording stays, so Enter can still replay the last stroke after the
// mode is picked again.
void DrawActivate(NewFoncDraw* mode)
{
    static_cast<DrawMode*>(mode)->state = 0;
    Shape_FreeHandLine();
}

// ---- Dot ---------------------------------------------------------------------

struct DotMode : NewFoncDraw {
    cPointDevice hover;
    int state = 0; // 0 idle, 1 pressed, -1 dab laid, waiting for the release
    int singleDab = 0;
    OwnedShape shape;
};

DotMode sgDot;

void DotActivate(NewFoncDraw* mode)
{
    auto* m = static_cast<DotMode*>(mode);
    m->state = 0;
    if (m->singleDab)
        Shape_DotOnePoint();
    else
        Shape_Dot();
}

// Both variants rewrite the same sgDot, so the one set up last decides the name and singleDab, and
// they share one recording.
NewFoncDraw* FillDot(int nameId, int single)
{
    DotMode& m = sgDot;
    m.Name = GetLocalString(nullptr, nameId);
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = nDot16LOCAL::EventDot;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = PreviewAtHover<DotMode>;
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Nothing;
    m.FoncActivate = DotActivate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = Nothing;
    m.FoncEnter = nDot16LOCAL::FoncEnter;
    m.singleDab = single;
    return &m;
}

} // namespace

void ShapeApplyTitle(char* buffer, int size, char const* modeName)
{
    if (!buffer || size <= 0)
        return;
    // snprintf cuts and terminates: with size 5 and the name Draw, only the name fits.
    std::snprintf(buffer, size_t(size), "%s %s", modeName ? modeName : "", GetLocalString(nullptr, 23210));
}

NewFoncDraw* InitNewDraw()
{
    DrawMode& m = sgDraw;
    m.Name = GetLocalString(nullptr, 23382);
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = nDraw16LOCAL::EventDraw;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = PreviewAtHover<DrawMode>;
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Nothing;
    m.FoncActivate = DrawActivate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = Nothing;
    m.FoncEnter = nDraw16LOCAL::FoncEnter;
    return &m;
}

NewFoncDraw* InitNewDot()
{
    return FillDot(23380, 0);
}

NewFoncDraw* InitNewDotOnePoint()
{
    return FillDot(23381, 1);
}

namespace nDraw16LOCAL {

void EventDraw(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<DrawMode*>(mode);
    ToolContext* ctx = m->Context;
    NewTool* tool = ToolOf(ctx);
    if (!tool || !s)
        return;
    // Runs before any copy is taken, so hover, anchor, last and the recording hold the sample as
    // the lock leaves it.
    TestLockAxePDev(s);
    const bool held = Held(s);
    switch (m->state) {
    case 0:
        if (!held) {
            m->hover = *s;
            tool->Preview(ctx, &m->hover, 0);
            return;
        }
        Restart(m->shape, m);
        // With anchor and last both on the press, a release straight after it still gives MoveDraw
        // a piece to draw.
        m->anchor = *s;
        m->last = *s;
        m->firstPiece = 1;
        tool->Down(ctx, s, 0);
        FShapeAddPDevPoint(m->shape.get(), s);
        m->state = 1;
        return;
    case 1:
        if (held) {
            // The second sample is only held back: a piece needs one more sample to find its
            // midpoint.
            m->last = *s;
            tool->Move(ctx, s, 0);
            Refresh(ctx);
            FShapeAddPDevPoint(m->shape.get(), s);
            m->state = 2;
            return;
        }
        break;
    default:
        if (held) {
            MoveDraw(m, s);
            return;
        }
        break;
    }
    // The release.
    MoveDraw(m, s);
    tool->Up(ctx, s, 0);
    Refresh(ctx);
    m->state = 0;
}

void FoncEnter(NewFoncDraw* mode)
{
    if (static_cast<DrawMode*>(mode)->shape)
        Apply(mode, ExecApply);
}

int ExecApply(FilterFonc* op, int, int)
{
    auto* m = static_cast<DrawMode*>(op && op->user1 ? static_cast<NewFoncDraw*>(op->user1) : &sgDraw);
    ToolContext* ctx = ContextOf(op, m);
    NewTool* tool = ToolOf(ctx);
    if (!tool || !m->shape)
        return 1;
    FPoint* p1 = m->shape->First();
    FPoint* p2 = p1 ? FShape::Next(p1) : nullptr;
    if (!p2)
        return 1;
    cPointDevice anchor = p1->device;
    cPointDevice last = p2->device;
    cPointDevice end = p2->device;
    tool->Down(ctx, &end, 0);
    FPoint* p = FShape::Next(p2);
    if (!p) {
        // Two points give no midpoint piece, so the replay lays one dab at the second point.
        tool->Dot(ctx, &end, 1);
    } else {
        int first = 1;
        // Repeats MoveDraw's steps on the recorded samples: points A, B, C, D give a piece from A
        // to mid(B,C) around B, then one from mid(B,C) to mid(C,D) around C.
        for (; p; p = FShape::Next(p)) {
            end = p->device;
            cPointDevice mid;
            MixPointDevice(&last, &end, &mid, 0.5);
            tool->Spline(ctx, &anchor, &last, &mid, first);
            first = 0;
            anchor = mid;
            last = end;
        }
    }
    Refresh(ctx);
    tool->Up(ctx, &end, 0);
    return 1;
}

FShape const* RecordedShape()
{
    return sgDraw.shape.get();
}

} // namespace nDraw16LOCAL

namespace nDot16LOCAL {

void EventDot(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<DotMode*>(mode);
    ToolContext* ctx = m->Context;
    NewTool* tool = ToolOf(ctx);
    if (!tool || !s)
        return;
    TestLockAxePDev(s);
    const bool held = Held(s);
    if (m->state == 0) {
        if (!held) {
            m->hover = *s;
            tool->Preview(ctx, &m->hover, 0);
            return;
        }
        Restart(m->shape, m);
        tool->Down(ctx, s, 0);
        tool->Dot(ctx, s, 1);
        Refresh(ctx);
        FShapeAddPDevPoint(m->shape.get(), s);
        // In state -1 held samples are ignored until the release; in state 1 each of them adds a
        // dab.
        m->state = m->singleDab ? -1 : 1;
        return;
    }
    if (held) {
        if (m->state == 1) {
            tool->Move(ctx, s, 0);
            tool->Dot(ctx, s, 1);
            Refresh(ctx);
            FShapeAddPDevPoint(m->shape.get(), s);
        }
        return;
    }
    // The release is neither dabbed nor recorded; it only closes the stroke.
    Refresh(ctx);
    tool->Up(ctx, s, 0);
    m->state = 0;
}

void FoncEnter(NewFoncDraw* mode)
{
    if (static_cast<DotMode*>(mode)->shape)
        Apply(mode, ExecApply);
}

int ExecApply(FilterFonc* op, int, int)
{
    auto* m = static_cast<DotMode*>(op && op->user1 ? static_cast<NewFoncDraw*>(op->user1) : &sgDot);
    ToolContext* ctx = ContextOf(op, m);
    NewTool* tool = ToolOf(ctx);
    if (!tool || !m->shape)
        return 1;
    FPoint* first = m->shape->First();
    if (!first)
        return 1;
    // Down and Up both get the first recorded point, however long the recording is.
    tool->Down(ctx, &first->device, 0);
    for (FPoint* p = first; p; p = FShape::Next(p))
        tool->Dot(ctx, &p->device, 1);
    Refresh(ctx);
    tool->Up(ctx, &first->device, 0);
    return 1;
}

FShape const* RecordedShape()
{
    return sgDot.shape.get();
}

} // namespace nDot16LOCAL

// The line mode, the rectangle mode (outline, fill and select variants) and the
// cut-rectangle mode.
#include "tools/linemodes.h"

#include "core/localstring.h"
#include "core/point2d.h"
#include "platform/mousechange.h"
#include "project/displaypreview.h"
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
#include "tools/tooldry.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>

using namespace nModeHelpers;

namespace {

// Fills callback slots where a mode has nothing to do, so that code calling through the slot needs
// no null case for it.
void Nothing(NewFoncDraw*) {}

cPoint2D P(cPointDevice const& d)
{
    return cPoint2D(d.X, d.Y);
}

// ---- Line ----------------------------------------------------------------------

struct LineMode : NewFoncDraw {
    // start and end follow the drag; shownStart and shownEnd hold the coordinates of the line as
    // last drawn, so that it is taken down with exactly the values that put it up.
    cPointDevice hover, shownStart, shownEnd, start, end;
    int state = 0; // 0 idle, 1 dragging, -1 aborted
    // Set by the first press and kept when the mode is initialised again; LineEnter needs it
    // because start and end hold no real line before that.
    int hasLine = 0;
    int previewShown = 0;
};

// One object serves the line mode for the whole run, so the last line survives a change of mode
// and Enter can draw it again.
LineMode sgLine;

// Takes down the line last drawn. With nothing shown it does nothing, so callers may use it freely
// before a redraw, a release or an abort.
void HidePreviewLine(LineMode* m)
{
    if (!m->previewShown)
        return;
    MultiProject_PreviewLine(m->shownStart.X, m->shownStart.Y, m->shownEnd.X, m->shownEnd.Y, 0);
    m->previewShown = 0;
}

// Records the current end points as the shown ones, then draws. A line already on screen must be
// hidden first, because its coordinates are overwritten here and could no longer be used to remove
// it.
void ShowPreviewLine(LineMode* m)
{
    m->hover = m->end;
    m->shownStart = m->start;
    m->shownEnd = m->end;
    ToolContext* ctx = m->Context;
    if (NewTool* tool = ToolOf(ctx))
        tool->Preview(ctx, &m->hover, 0);
    MultiProject_PreviewLine(m->shownStart.X, m->shownStart.Y, m->shownEnd.X, m->shownEnd.Y, 1);
    m->previewShown = 1;
}

// Paints the finished line as one complete stroke: Down at the start, Line to the end, Up at the
// release point. Without a tool the preview is still removed and the end still stored, but nothing
// is painted.
void LineReleaseDraw(LineMode* m, ToolContext* ctx, cPointDevice* s)
{
    HidePreviewLine(m);
    m->end = *s;
    ClearPointDeviceFlags(&m->start);
    ClearPointDeviceFlags(&m->end);
    // Fade runs from 1.0 at the start to 0.0 at the end, whatever the length of the line.
    SetChannel(&m->start, cPointDevice::Fade, 1.0);
    SetChannel(&m->end, cPointDevice::Fade, 0.0);
    // Both ends get the same direction, taken from end minus start: a line from (10, 20) to (13,
    // 24) uses TurnOf(3, 4).
    const double turn = TurnOf(m->end.X - m->start.X, m->end.Y - m->start.Y);
    SetChannel(&m->start, cPointDevice::Direction, turn);
    SetChannel(&m->end, cPointDevice::Direction, turn);
    NewTool* tool = ToolOf(ctx);
    if (!tool)
        return;
    tool->Down(ctx, &m->start, 0);
    tool->Line(ctx, &m->start, &m->end, 1);
    Refresh(ctx);
    tool->Up(ctx, s, 0);
    Refresh(ctx);
}

// Turns pointer events into a line: the press fixes the start, held moves redraw the preview and
// the release paints. A null point is ignored and leaves the state as it is.
void LineEvent(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<LineMode*>(mode);
    if (!s)
        return;
    const bool held = Held(s);
    switch (m->state) {
    // After an abort the button may still be down. Waiting for an event without it keeps the rest
    // of that drag from starting a new line.
    case -1:
        if (!held)
            m->state = 0;
        return;
    case 0:
        // While idle there is no start point yet, so the lock works on the point alone; during the
        // drag it is given the start as origin.
        TestLockAxePDev(s);
        if (!held) {
            m->hover = *s;
            if (NewTool* tool = ToolOf(m->Context))
                tool->Preview(m->Context, s, 0);
            return;
        }
        m->state = 1;
        HidePreviewLine(m);
        // The line begins with no length, both ends on the press, so the first preview has valid
        // coordinates.
        m->start = m->end = *s;
        m->hasLine = 1;
        ShowPreviewLine(m);
        return;
    default:
        TestLockAxeOriginePDev(&m->start, s);
        if (!held) {
            cPointDevice release = *s;
            // The drawing gets a copy of the event's point, and the state returns to idle after
            // the stroke is finished.
            LineReleaseDraw(m, m->Context, &release);
            m->state = 0;
            return;
        }
        m->end = *s;
        // Hide must come before show, since showing replaces the coordinates needed to remove the
        // old line.
        HidePreviewLine(m);
        ShowPreviewLine(m);
        return;
    }
}

void LineEfface(NewFoncDraw* mode)
{
    HidePreviewLine(static_cast<LineMode*>(mode));
}

// Draws the tool preview and the line again at their last shown places. The area passed in is not
// used: both are redrawn whole.
void LineRefresh(NewFoncDraw* mode, int, int, int, int)
{
    auto* m = static_cast<LineMode*>(mode);
    if (NewTool* tool = ToolOf(m->Context))
        tool->Preview(m->Context, &m->hover, 0);
    if (m->previewShown)
        MultiProject_PreviewLine(m->shownStart.X, m->shownStart.Y, m->shownEnd.X, m->shownEnd.Y, 1);
}

// The state becomes -1 even when no drag was running; the next event without the button then
// brings it back to 0 and does nothing else.
void LineAbort(NewFoncDraw* mode)
{
    auto* m = static_cast<LineMode*>(mode);
    HidePreviewLine(m);
    m->state = -1;
}

int LineExec(FilterFonc* op, int, int)
{
    auto* m = static_cast<LineMode*>(ApplyMode(op, &sgLine));
    // A copy is needed: LineReleaseDraw changes the flags and channels of m->end before it calls
    // Up, which should receive the point as it was on entry.
    cPointDevice end = m->end;
    LineReleaseDraw(m, ApplyContext(op, m), &end);
    return 1;
}

void LineEnter(NewFoncDraw* mode)
{
    if (static_cast<LineMode*>(mode)->hasLine)
        SequenceApply(mode, LineExec, true);
}

// ---- Rectangle -----------------------------------------------------------------

enum { kOutline = 0, kFill = 1, kSelect = 2 };

// State of the rectangle modes. Outline and select use states -1 to 1; the fill variant goes on to
// 2, 3 and 4 when the tool's fill mode wants a vector drawn after the rectangle.
struct RectMode : NewFoncDraw {
    // a is the pressed corner and b the opposite one. They are not sorted, so code that needs
    // left, right, top or bottom takes the minimum and maximum itself.
    cPointDevice hover, a, b;
    int state = 0; // -1 aborted, 0 idle, 1 dragging, 2 vector asked for, 3 waiting for its press, 4 dragging it
    // 1 from the press until the pointer first leaves the exact press position. Coming back to
    // that position does not set it again, so a drag that ends where it began is no click.
    int still = 0;
    int variant = kOutline;
    cPointDevice vectorStart, vectorEnd;
};

// Outline, fill and select share this object. FillRect changes the variant but leaves a and b, so
// Enter after a switch applies the last rectangle in the new variant.
RectMode sgRect;

// The four corners of the whole pixels the drag touched.
FShape* PixelRect(NewFoncDraw const* mode, cPointDevice const& a, cPointDevice const& b)
{
    FShape* shape = NamedShape(mode);
    if (!shape)
        return nullptr;
    // Rounds outwards to whole pixels, for a drag in any direction. From (2.3, 5.7) to (6.2, 3.1),
    // x runs from 2 to 6.99999 and y from 3 to 5.99999; the 1e-5 keeps the far edges inside the
    // last pixel instead of on the border of the next.
    const double x0 = std::floor(std::min(a.X, b.X)), x1 = std::ceil(std::max(a.X, b.X)) - 1e-5;
    const double y0 = std::floor(std::min(a.Y, b.Y)), y1 = std::ceil(std::max(a.Y, b.Y)) - 1e-5;
    FShapeAddSimplePoint(shape, x0, y0);
    FShapeAddSimplePoint(shape, x1, y0);
    FShapeAddSimplePoint(shape, x1, y1);
    FShapeAddSimplePoint(shape, x0, y1);
    return shape;
}

// Applies the finished rectangle in one of three ways: an outline through the tool's Rect, an
// empty selection for a click in the select variant, or a filled shape through PolyFill. Without a
// tool nothing happens, the empty selection included.
void RectReleaseDraw(RectMode* m, ToolContext* ctx, cPointDevice* s)
{
    NewTool* tool = ToolOf(ctx);
    if (!tool)
        return;
    if (m->variant == kOutline) {
        // Down comes first so that it still sees the flags of the press; they are cleared just for
        // the rectangle itself.
        tool->Down(ctx, &m->a, 0);
        ClearPointDeviceFlags(&m->a);
        ClearPointDeviceFlags(&m->b);
        tool->Rect(ctx, &m->a, &m->b, 0);
        Refresh(ctx);
        tool->Up(ctx, s, 0);
        return;
    }
    // A click without movement selects nothing, whereas the fill variant goes on and fills the
    // pixel rectangle of that click.
    if (m->variant == kSelect && m->still == 1) {
        SelectNone();
        return;
    }
    OwnedShape shape(PixelRect(m, m->a, m->b));
    if (!shape)
        return;
    tool->Down(ctx, &m->a, 0);
    tool->PolyFill(ctx, shape.get(), m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 0);
    Refresh(ctx);
    tool->Up(ctx, &m->a, 0);
    // The vector of a fill becomes the default, which RectEnter reads back when the user gives
    // none. A selection leaves the default alone.
    if (m->variant == kFill)
        SetDefaultVector(&m->vectorStart, &m->vectorEnd);
}

void RectEvent(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<RectMode*>(mode);
    if (!s)
        return;
    const bool held = Held(s);
    switch (m->state) {
    case -1:
        if (!held)
            m->state = 0;
        break;
    case 0:
        TestLockAxePDev(s);
        m->hover = *s;
        if (held) {
            m->state = 1;
            m->a = m->b = *s;
            m->still = 1;
        }
        break;
    case 1:
        TestLockAxeOriginePDevRect(&m->a, s);
        if (held) {
            // Ignores held events that have not moved since the press, so still stays 1 for a
            // plain click.
            if (!(m->still == 1 && s->X == m->a.X && s->Y == m->a.Y)) {
                m->still = 0;
                m->hover = *s;
                m->b = *s;
            }
        } else if (m->variant == kFill && GetToolFillMode(m->Context, &m->a) != 0) {
            // The rectangle is kept and painting waits for the vector. The button has just been
            // released, so the state goes straight to 3, ready for the press that starts the
            // vector.
            Cursor(m, 15);
            m->state = 3;
        } else {
            // The release point is not stored in b: the rectangle ends where the last held event
            // put it.
            RectReleaseDraw(m, m->Context, s);
            m->state = 0;
        }
        break;
    // Reached from RectEnter, when a button may be down; the vector's press counts only after an
    // event without the button.
    case 2:
        if (!held)
            m->state = 3;
        break;
    case 3:
        TestLockAxePDev(s);
        m->hover = *s;
        if (held) {
            m->vectorStart = m->vectorEnd = *s;
            m->state = 4;
        }
        break;
    case 4:
        TestLockAxeOriginePDev(&m->vectorStart, s);
        m->hover = *s;
        m->vectorEnd = *s;
        // The second release ends the whole operation: the pointer goes back to normal and the
        // fill is painted with the vector just drawn.
        if (!held) {
            Cursor(m, 0);
            RectReleaseDraw(m, m->Context, s);
            m->state = 0;
        }
        break;
    default:
        break;
    }
    RefreshHud(m);
}

int RectExec(FilterFonc* op, int, int)
{
    auto* m = static_cast<RectMode*>(ApplyMode(op, &sgRect));
    // Copied because the outline clears the flags of m->b before Up receives this point.
    cPointDevice b = m->b;
    RectReleaseDraw(m, ApplyContext(op, m), &b);
    return 1;
}

// The select variant runs once, in the mode's own context; the painting variants go through
// SequenceApply, which calls RectExec.
void RectApply(RectMode* m)
{
    if (m->variant == kSelect) {
        cPointDevice b = m->b;
        RectReleaseDraw(m, m->Context, &b);
    } else {
        SequenceApply(m, RectExec, true);
    }
}

// Enter applies the last rectangle. When the fill needs a vector, the first Enter asks for it and
// a second one, or one given while the vector is being drawn, paints with the default vector
// instead.
void RectEnter(NewFoncDraw* mode)
{
    auto* m = static_cast<RectMode*>(mode);
    // Busy for the duration; the mode's own pointer afterwards.
    MouseChange(2);
    if (m->variant == kFill && m->state > 1) {
        Cursor(m, 0);
        GetDefaultVector(&m->vectorStart, &m->vectorEnd);
        RectApply(m);
        m->state = 0;
    } else if (m->variant == kFill && GetToolFillMode(m->Context, &m->a) != 0) {
        Cursor(m, 15);
        m->state = 2;
    } else {
        Cursor(m, 0);
        RectApply(m);
        m->state = 0;
    }
    MouseChange(m->CursorMode);
}

// Also restores the pointer, which may still be the one set for the vector stage.
void RectAbort(NewFoncDraw* mode)
{
    auto* m = static_cast<RectMode*>(mode);
    Cursor(m, 0);
    if (m->EffaceDrawPreview)
        m->EffaceDrawPreview(m);
    m->state = -1;
}

// The snapped coordinate the cross-hair shows once a drag started.
double SnapX(RectMode const* m, double x)
{
    // Dragging right, 6.2 shows as 6.99999, the far edge of its pixel; dragging left or with no
    // width it shows as 6. The cross-hair thus meets the edges PixelRect will use.
    return m->b.X > m->a.X ? std::ceil(x) - 1e-5 : std::floor(x);
}

double SnapY(RectMode const* m, double y)
{
    return m->b.Y > m->a.Y ? std::ceil(y) - 1e-5 : std::floor(y);
}

void Sides(cHudContext* hud, double x0, double y0, double x1, double y1, Pixel colour)
{
    hud->DrawLine(cPoint2D(x0, y0), cPoint2D(x1, y0), colour);
    hud->DrawLine(cPoint2D(x1, y0), cPoint2D(x1, y1), colour);
    hud->DrawLine(cPoint2D(x1, y1), cPoint2D(x0, y1), colour);
    hud->DrawLine(cPoint2D(x0, y1), cPoint2D(x0, y0), colour);
}

void RectHud(NewFoncDraw* mode)
{
    auto* m = static_cast<RectMode*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud)
        return;
    cHudContext* hud = ctx->Hud;
    if (m->variant == kOutline && m->state < 3)
        if (NewTool* tool = ToolOf(ctx))
            tool->Preview(ctx, &m->hover, 0);
    cPoint2D cross = P(m->hover);
    // The outline is drawn with its exact coordinates, so its cross-hair is not snapped; fill and
    // select cover whole pixels.
    if (m->variant != kOutline && m->state > 0)
        cross = cPoint2D(SnapX(m, m->hover.X), SnapY(m, m->hover.Y));
    // The cross-hair follows the pointer over the displays, and a drag anywhere.
    DrawPointerCross(hud, cross, kGuideColour, m->state > 0);
    // States 2 to 4 count too, which keeps the rectangle visible while its vector is drawn.
    if (m->state > 0) {
        if (m->variant == kOutline)
            Sides(hud, m->a.X, m->a.Y, m->b.X, m->b.Y, kShapeColour);
        else
            Sides(hud, std::floor(std::min(m->a.X, m->b.X)) + 1e-5, std::floor(std::min(m->a.Y, m->b.Y)) + 1e-5,
                  std::ceil(std::max(m->a.X, m->b.X)) - 1e-5, std::ceil(std::max(m->a.Y, m->b.Y)) - 1e-5,
                  kShapeColour);
    }
    if (m->state == 4)
        hud->DrawLine(P(m->vectorStart), P(m->vectorEnd), kGuideColour);
}

// Sets up the shared object for one variant and returns it. The object is static, so callers must
// not free it; paints goes into DrawsOnImage and is 0 for the selection.
NewFoncDraw* FillRect(int nameId, int variant, int paints)
{
    RectMode& m = sgRect;
    m.Name = GetLocalString(nameId);
    m.DrawsOnImage = static_cast<std::uint8_t>(paints);
    m.Event = RectEvent;
    m.FoncTicks = FoncTicks;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = RefreshDrawPreview;
    m.FoncRefreshHud = RectHud;
    m.FoncShutDown = Nothing;
    m.FoncActivate = nullptr;
    m.FoncInactivate = nullptr;
    m.FoncAbort = RectAbort;
    m.FoncEnter = RectEnter;
    m.variant = variant;
    m.state = 0;
    m.CursorMode = 0;
    return &m;
}

// ---- Cut rectangle -------------------------------------------------------------

struct CutRectMode : NewFoncDraw {
    cPointDevice hover, a, b;
    int state = 0; // -1 aborted, 0 idle, 1 dragging
    int hasCut = 0;
};

CutRectMode sgCutRect;

// Makes a brush from the rectangle. Draw mode 6, or the second button at the press, uses the
// cutting function; draw mode 0 uses the other one; in any other mode, or without a tool, no brush
// is made. hasCut is set in each case, so Enter can try again.
void CutRectReleaseDraw(CutRectMode* m)
{
    ToolDry(0);
    ToolContext* ctx = m->Context;
    OwnedShape shape(PixelRect(m, m->a, m->b));
    if (shape) {
        const NewTool* tool = ToolOf(ctx);
        const int drawMode = tool ? tool->DrawMode : -1;
        if (drawMode == 6 || Button2(&m->a))
            NewCustomBrushFromFShapeCut(ctx, shape.get(), -1);
        else if (drawMode == 0)
            NewCustomBrushFromFShape(ctx, shape.get(), -1);
    }
    m->hasCut = 1;
    RefreshHud(m);
}

void CutRectEvent(NewFoncDraw* mode, cPointDevice* s)
{
    auto* m = static_cast<CutRectMode*>(mode);
    if (!s)
        return;
    const bool held = Held(s);
    switch (m->state) {
    case -1:
        if (!held)
            m->state = 0;
        break;
    case 0:
        TestLockAxePDev(s);
        m->hover = *s;
        if (held) {
            m->state = 1;
            m->a = m->b = *s;
        }
        break;
    default:
        TestLockAxeOriginePDevRect(&m->a, s);
        // Floors the caller's point itself, so b and hover both lie on whole coordinates; the
        // corner a keeps its fraction.
        s->X = std::floor(s->X);
        s->Y = std::floor(s->Y);
        if (!held) {
            // Idle before the cut, so that the HUD refresh inside CutRectReleaseDraw no longer
            // shows the rectangle.
            m->state = 0;
            CutRectReleaseDraw(m);
        } else {
            m->b = *s;
            m->hover = *s;
        }
        break;
    }
    RefreshHud(m);
}

void CutRectEnter(NewFoncDraw* mode)
{
    auto* m = static_cast<CutRectMode*>(mode);
    if (m->state == 1 || m->hasCut == 1)
        CutRectReleaseDraw(m);
}

void CutRectAbort(NewFoncDraw* mode)
{
    auto* m = static_cast<CutRectMode*>(mode);
    if (m->EffaceDrawPreview)
        m->EffaceDrawPreview(m);
    m->state = -1;
    RefreshHud(m);
}

void CutRectHud(NewFoncDraw* mode)
{
    auto* m = static_cast<CutRectMode*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud)
        return;
    cPoint2D cross = P(m->hover);
    if (m->state > 0)
        cross = cPoint2D(m->b.X > m->a.X ? std::ceil(m->hover.X) - 1e-5 : std::floor(m->hover.X),
                         m->b.Y > m->a.Y ? std::ceil(m->hover.Y) - 1e-5 : std::floor(m->hover.Y));
    DrawPointerCross(ctx->Hud, cross, kGuideColour, m->state > 0);
    if (m->state > 0)
        Sides(ctx->Hud, std::floor(std::min(m->a.X, m->b.X)), std::floor(std::min(m->a.Y, m->b.Y)),
              std::ceil(std::max(m->a.X, m->b.X)) - 1e-5, std::ceil(std::max(m->a.Y, m->b.Y)) - 1e-5,
              kGuideColour);
}

// Resets the state here because InitNewCutRectangle does not.
void CutRectActivate(NewFoncDraw* mode)
{
    static_cast<CutRectMode*>(mode)->state = 0;
    InstallCutBrushTool();
    Shape_CutRectangle();
}

} // namespace

NewFoncDraw* InitNewLine()
{
    LineMode& m = sgLine;
    m.Name = GetLocalString(23388);
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = LineEvent;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = LineEfface;
    m.RefreshDrawPreview = LineRefresh;
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Nothing;
    m.FoncActivate = nullptr;
    m.FoncInactivate = nullptr;
    m.FoncAbort = LineAbort;
    m.FoncEnter = LineEnter;
    // Only the state is reset; the last end points and hasLine stay for Enter.
    m.state = 0;
    Shape_Line();
    return &m;
}

NewFoncDraw* InitNewRectangle()
{
    NewFoncDraw* m = FillRect(23390, kOutline, 1);
    Shape_Rectangle();
    return m;
}

NewFoncDraw* InitNewRectFill()
{
    NewFoncDraw* m = FillRect(23391, kFill, 1);
    Shape_RectangleFill();
    InstallFillTool();
    return m;
}

NewFoncDraw* InitNewRectSelect()
{
    NewFoncDraw* m = FillRect(24582, kSelect, 0);
    Shape_Select_Rect();
    InstallSelectTool();
    return m;
}

NewFoncDraw* InitNewCutRectangle()
{
    CutRectMode& m = sgCutRect;
    m.Name = GetLocalString(23748);
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = CutRectEvent;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = RefreshDrawPreview;
    m.FoncRefreshHud = CutRectHud;
    m.FoncShutDown = Nothing;
    m.FoncActivate = CutRectActivate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = CutRectAbort;
    m.FoncEnter = CutRectEnter;
    return &m;
}

int LineModeState()
{
    return sgLine.state;
}

int RectModeState()
{
    return sgRect.state;
}

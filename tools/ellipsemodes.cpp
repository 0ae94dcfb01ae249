/*
 * Builds an ellipse from a centre drag or a circle from three points and draws it with the
 * context's tool. Each mode is one static object shared by its three variants, so the init
 * function called last sets the variant. Events advance a state number and store samples, and the
 * HUD callback draws from those same fields. In the fill variant a nonzero GetToolFillMode adds a
 * second drag for a vector, which is stored with SetDefaultVector before the shape is drawn. Enter
 * works from the stored shape, going through ApplyFilter16 for the drawing variants and drawing
 * directly for a selection.
 */
#include "tools/ellipsemodes.h"

#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/point2d.h"
#include "platform/mousechange.h"
#include "project/displaypreview.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/circlecenter.h"
#include "tools/fillvector.h"
#include "tools/mainpanel.h"
#include "tools/modehelpers.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/selection.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kYellow = nPixel::Make(255, 255, 255, 0);
enum { kOutline = 0, kFill = 1, kSelect = 2 };

bool Pressed(cPointDevice const* p)
{
    return (p->Buttons & 7u) != 0;
}

// Tests the lowest bit alone. It starts a circle, while later stages accept any button that
// Pressed does: Buttons 2 cannot start one but can continue it.
bool Button1(cPointDevice const* p)
{
    return (p->Buttons & 1u) != 0;
}

void Cursor(NewFoncDraw* mode, int shape)
{
    mode->CursorMode = shape;
    MouseChange(shape);
}

void RefreshHud(NewFoncDraw* mode)
{
    if (mode->Context && mode->Context->Project)
        mode->Context->Project->RefreshHud();
}

// Draws one ellipse with the current tool: Down, Ellipse, refresh, Up, refresh.
void DrawWithTool(NewFoncDraw* mode, cPointDevice* first, cPointDevice* second, double cx, double cy, double rx,
                  double ry, cPointDevice* release)
{
    ToolContext* ctx = mode->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!tool)
        return;
    // Clears the flags in the mode's own stored samples, not in copies; release is left as it
    // came.
    ClearPointDeviceFlags(first);
    ClearPointDeviceFlags(second);
    tool->Down(ctx, first, 0);
    tool->Ellipse(ctx, cx, cy, rx, ry, 0.0, second, 0);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    tool->Up(ctx, release, 0);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
}

void SelectNone()
{
    if (SelectionMask* mask = GetSelectionMask())
        if (mask->sm_clear)
            mask->sm_clear(mask, 0);
}

int SequenceApply(NewFoncDraw* mode, int (*exec)(FilterFonc*, int, int), bool sameSeed)
{
    // Static, so the text outlives the call, but both modes share it and a new apply overwrites
    // it.
    static char title[256];
    std::snprintf(title, sizeof title, "%s %s", mode->Name ? mode->Name : "", GetLocalString(23210));
    // No mode pointer travels in op; the exec functions use the static mode objects themselves.
    FilterFonc op;
    op.name = mode->Name;
    op.title = title;
    op.apply = exec;
    op.noStencil = 1;
    op.sameSeed = sameSeed ? 1 : 0;
    return ApplyFilter16(&op);
}

// ---- Ellipse ------------------------------------------------------------------

struct EllipseMode : NewFoncDraw {
    cPointDevice current, first, second;
    // -1 aborted until the buttons are up, 0 idle, 1 dragging out the radii, 2 waiting for the
    // buttons to be up before the vector, 3 waiting for the vector's press, 4 dragging the vector.
    int state = 0;
    // 1 from the press until the pointer first leaves that exact position; it does not go back to
    // 1 during the drag.
    int unmoved = 0;
    int variant = kOutline;
    int fillMode = 0;
    cPointDevice vectorStart, vectorEnd;
};

EllipseMode sgEllipse;

// Centre (100,100) and second (130,80) give radii 30 and 20. In the selection variant a click
// without movement clears the selection instead.
void EllipseRelease(EllipseMode* m, cPointDevice* p)
{
    if (m->variant == kSelect && m->unmoved == 1) {
        SelectNone();
        return;
    }
    DrawWithTool(m, &m->first, &m->second, m->first.X, m->first.Y, std::fabs(m->first.X - m->second.X),
                 std::fabs(m->first.Y - m->second.Y), p);
}

void EllipseEvent(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<EllipseMode*>(mode);
    if (!p)
        return;
    m->current = *p;
    const bool pressed = Pressed(p);
    switch (m->state) {
    case -1:
        if (!pressed)
            m->state = 0;
        break;
    case 0:
        TestLockAxePDev(p);
        // Stored again because the lock works on p after the copy at the top was taken.
        m->current = *p;
        if (pressed) {
            m->state = 1;
            m->first = m->second = *p;
            m->unmoved = 1;
        }
        break;
    case 1:
        TestLockAxeOriginePDevEllipse(&m->first, p);
        m->current = *p;
        // Once the pointer has moved, second follows it even back onto the centre, so a drag can
        // end with zero radii and still not count as a click.
        if (m->unmoved == 0 || p->X != m->first.X || p->Y != m->first.Y) {
            m->unmoved = 0;
            m->second = *p;
        }
        if (pressed)
            break;
        // Nonzero means a vector is needed first: the ellipse stays in first and second until the
        // vector drag ends.
        if (m->variant == kFill && (m->fillMode = GetToolFillMode(m->Context, &m->first)) != 0) {
            Cursor(m, 15);
            m->state = 3;
        } else {
            EllipseRelease(m, p);
            m->state = 0;
        }
        break;
    case 2:
        if (!pressed)
            m->state = 3;
        break;
    case 3:
        if (pressed) {
            m->vectorStart = m->vectorEnd = *p;
            m->state = 4;
        }
        break;
    case 4:
        TestLockAxeOriginePDev(&m->vectorStart, p);
        m->current = *p;
        m->vectorEnd = *p;
        if (!pressed) {
            Cursor(m, 0);
            // Comes before the drawing, so a tool that reads the default vector while it draws
            // finds the new one.
            SetDefaultVector(&m->vectorStart, &m->vectorEnd);
            EllipseRelease(m, p);
            m->state = 0;
        }
        break;
    default:
        break;
    }
    RefreshHud(m);
}

void EllipseHud(NewFoncDraw* mode)
{
    auto* m = static_cast<EllipseMode*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud)
        return;
    if (m->variant == kOutline && ctx->Tool && ctx->Tool->Preview)
        ctx->Tool->Preview(ctx, &m->current, 0);
    nModeHelpers::DrawPointerCross(ctx->Hud, cPoint2D(m->current.X, m->current.Y), kYellow, m->state > 0);
    if (m->state > 0)
        ctx->Hud->DrawEllipse(cPoint2D(m->first.X, m->first.Y), std::fabs(m->first.X - m->second.X),
                              std::fabs(m->first.Y - m->second.Y), 0, kRed, false);
    // Before state 4 the vector fields may still hold an earlier vector, so no line is shown.
    if (m->state >= 4)
        ctx->Hud->DrawLine(cPoint2D(m->vectorStart.X, m->vectorStart.Y), cPoint2D(m->vectorEnd.X, m->vectorEnd.Y),
                           kYellow);
}

void EllipseAbort(NewFoncDraw* mode)
{
    auto* m = static_cast<EllipseMode*>(mode);
    Cursor(m, 0);
    if (m->EffaceDrawPreview)
        m->EffaceDrawPreview(m);
    // -1 rather than 0: if a button is still down, the rest of that drag must not start a new
    // ellipse.
    m->state = -1;
}

int EllipseExec(FilterFonc*, int, int)
{
    // There is no live pointer sample during a replay, so second serves as the release.
    EllipseRelease(&sgEllipse, &sgEllipse.second);
    return 1;
}

void EllipseApply(EllipseMode* m)
{
    if (m->variant == kSelect)
        EllipseRelease(m, &m->second);
    else
        SequenceApply(m, EllipseExec, true);
}

void EllipseEnter(NewFoncDraw* mode)
{
    auto* m = static_cast<EllipseMode*>(mode);
    if (m->variant == kFill) {
        // The vector stage is already open, so Enter takes the default vector instead of waiting
        // for a drag.
        if (m->state > 1) {
            Cursor(m, 0);
            GetDefaultVector(&m->vectorStart, &m->vectorEnd);
            EllipseApply(m);
            m->state = 0;
            return;
        }
        if ((m->fillMode = GetToolFillMode(m->Context, &m->first)) != 0) {
            Cursor(m, 15);
            // State 2, not 3, so a button held during Enter must come up before a press can start
            // the vector. A second Enter in this state takes the branch above.
            m->state = 2;
            return;
        }
    }
    Cursor(m, 0);
    EllipseApply(m);
    m->state = 0;
}

void EllipseActivate(NewFoncDraw* mode)
{
    auto* m = static_cast<EllipseMode*>(mode);
    m->state = 0;
    switch (m->variant) {
    case kFill:
        Shape_EllipseFill();
        InstallFillTool();
        break;
    case kSelect:
        Shape_Select_Ellipse();
        InstallSelectTool();
        break;
    // The outline variant installs no tool and keeps the current one.
    default:
        Shape_Ellipse();
        break;
    }
}

// ---- Three-point circle -----------------------------------------------------------

struct CircleMode3 : NewFoncDraw {
    cPointDevice current, first, second, third;
    double cx = 0, cy = 0, r = 0;
    // -1 aborted, 0 idle, 1 and 2 placing the second point with the button down and then up, 3 and
    // 4 the same for the third, 6 third point held, 7 waiting for the vector's press, 8 dragging
    // the vector.
    int state = 0;
    int unmoved = 0;
    // The value 4 is set while a line sent to MultiProject_PreviewLine with 1 has not yet been
    // followed by the call with 0.
    int flags = 0;
    int variant = kOutline;
    int fillMode = 0;
    cPointDevice vectorStart, vectorEnd;
};

CircleMode3 sgCircle;

void Compute(CircleMode3* m)
{
    double cx = m->cx, cy = m->cy, r = 0;
    // On failure the old centre stays, while the radius becomes whatever the call left in r, which
    // starts at 0.
    if (circle_center(m->first.X, m->first.Y, m->second.X, m->second.Y, m->third.X, m->third.Y, &cx, &cy, &r)) {
        m->cx = cx;
        m->cy = cy;
    }
    m->r = r;
}

void MoveDraw(CircleMode3* m, cPointDevice* p)
{
    m->current = *p;
    // Until the pointer leaves the press point, the values set by the press stand: centre on that
    // point, radius 0.
    if (m->unmoved == 1 && p->X == m->first.X && p->Y == m->first.Y)
        return;
    m->unmoved = 0;
    // The third point has no position of its own yet, so it travels with the second.
    m->second = m->third = *p;
    Compute(m);
}

void CircleRelease(CircleMode3* m, cPointDevice* p)
{
    // Clicking all three points on one spot leaves unmoved at 1 and so clears the selection.
    if (m->variant == kSelect && m->unmoved == 1) {
        SelectNone();
        return;
    }
    // The horizontal radius is r itself; a pixel aspect of 2 turns r 50 into a vertical radius of
    // 25.
    DrawWithTool(m, &m->first, &m->second, m->cx, m->cy, m->r, m->r / CurrentPixelAspect(), p);
}

void CircleEvent(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<CircleMode3*>(mode);
    if (!p)
        return;
    const bool pressed = Pressed(p);
    switch (m->state) {
    case -1:
        m->current = *p;
        if (!pressed)
            m->state = 0;
        break;
    case 0:
        TestLockAxePDev(p);
        m->current = *p;
        if (Button1(p)) {
            m->first = m->second = m->third = *p;
            m->unmoved = 1;
            m->cx = p->X;
            m->cy = p->Y;
            m->r = 0;
            m->state = 1;
        }
        break;
    case 1:
        TestLockAxeOriginePDevEllipse(&m->first, p);
        if (!pressed)
            m->state = 2;
        MoveDraw(m, p);
        break;
    case 2:
        // This press fixes the second point: MoveDraw still moves it for this sample, and from
        // state 3 on only third follows.
        if (pressed)
            m->state = 3;
        MoveDraw(m, p);
        break;
    case 3:
        m->current = m->third = *p;
        Compute(m);
        if (!pressed)
            m->state = 4;
        break;
    case 4:
        m->current = m->third = *p;
        Compute(m);
        if (pressed)
            m->state = 6;
        break;
    case 6:
        TestLockAxeOriginePDevEllipse(&m->first, p);
        m->current = *p;
        if (pressed) {
            m->third = *p;
            Compute(m);
            break;
        }
        // The released position is not taken into third, so the circle is the one from the last
        // held sample.
        if (m->variant == kFill && (m->fillMode = GetToolFillMode(m->Context, &m->first)) != 0) {
            Cursor(m, 15);
            m->state = 7;
        } else {
            CircleRelease(m, p);
            m->state = 0;
        }
        break;
    case 7:
        if (pressed) {
            m->vectorStart = m->vectorEnd = *p;
            m->state = 8;
        }
        m->current = *p;
        break;
    case 8:
        TestLockAxeOriginePDev(&m->vectorStart, p);
        // The call with 0 must repeat the end points last sent with 1, so it runs before vectorEnd
        // changes.
        if (m->flags & 4) {
            MultiProject_PreviewLine(m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 0);
            m->flags &= ~4;
        }
        m->vectorEnd = m->current = *p;
        if (!pressed) {
            Cursor(m, 0);
            SetDefaultVector(&m->vectorStart, &m->vectorEnd);
            CircleRelease(m, p);
            m->state = 0;
        } else {
            MultiProject_PreviewLine(m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 1);
            m->flags |= 4;
        }
        break;
    default:
        break;
    }
    RefreshHud(m);
}

void CircleHud(NewFoncDraw* mode)
{
    auto* m = static_cast<CircleMode3*>(mode);
    ToolContext* ctx = m->Context;
    if (!ctx || !ctx->Hud)
        return;
    if (m->variant == kOutline && ctx->Tool && ctx->Tool->Preview)
        ctx->Tool->Preview(ctx, &m->current, 0);
    if (m->state > 0)
        ctx->Hud->DrawEllipse(cPoint2D(m->cx, m->cy), m->r, m->r, 0, kRed, false);
    nModeHelpers::DrawPointerCross(ctx->Hud, cPoint2D(m->current.X, m->current.Y), kYellow, m->state > 0);
    if (m->state >= 7)
        ctx->Hud->DrawLine(cPoint2D(m->vectorStart.X, m->vectorStart.Y), cPoint2D(m->vectorEnd.X, m->vectorEnd.Y),
                           kYellow);
}

void CircleAbort(NewFoncDraw* mode)
{
    auto* m = static_cast<CircleMode3*>(mode);
    Cursor(m, 0);
    if (m->EffaceDrawPreview)
        m->EffaceDrawPreview(m);
    m->state = -1;
}

int CircleExec(FilterFonc*, int, int)
{
    CircleRelease(&sgCircle, &sgCircle.second);
    return 1;
}

void CircleApply(CircleMode3* m)
{
    if (m->variant == kSelect)
        CircleRelease(m, &m->second);
    else
        SequenceApply(m, CircleExec, false);
}

void CircleEnter(NewFoncDraw* mode)
{
    auto* m = static_cast<CircleMode3*>(mode);
    if (m->variant == kFill) {
        if (m->state == 7 || m->state == 8) {
            Cursor(m, 0);
            GetDefaultVector(&m->vectorStart, &m->vectorEnd);
            CircleApply(m);
            m->state = 0;
            return;
        }
        if (m->state >= 3 && m->state <= 6) {
            Cursor(m, 15);
            m->state = 7;
            return;
        }
        // Enter here fixes the second point, as a press does in CircleEvent.
        if (m->state == 2) {
            m->state = 3;
            return;
        }
        if ((m->fillMode = GetToolFillMode(m->Context, &m->first)) != 0) {
            // If no button is down, the next event asks for the fill mode again, sets the cursor
            // and moves on to 7, leaving the stored circle unchanged.
            m->state = 6;
            return;
        }
    }
    Cursor(m, 0);
    CircleApply(m);
    m->state = 0;
}

void CircleActivate(NewFoncDraw* mode)
{
    auto* m = static_cast<CircleMode3*>(mode);
    m->state = 0;
    switch (m->variant) {
    case kFill:
        Shape_EllipseFill();
        InstallFillTool();
        break;
    case kSelect:
        Shape_Select_Ellipse();
        InstallSelectTool();
        break;
    default:
        Shape_Ellipse();
        break;
    }
}

// Fills in what both modes have in common. The event, HUD, activate, abort and enter callbacks are
// not touched, so each init function must set them.
void Header(NewFoncDraw* m, int name, int draws)
{
    m->Name = GetLocalString(name);
    m->CursorMode = 0;
    m->DrawsOnImage = std::uint8_t(draws);
    m->FoncTicks = FoncTicks;
    m->EffaceDrawPreview = EffaceDrawPreview;
    m->RefreshDrawPreview = RefreshDrawPreview;
    m->FoncShutDown = FoncNull;
    m->FoncInactivate = nullptr;
}

// Leaves the stored samples and the state alone; the state is reset by FoncActivate.
NewFoncDraw* InitEllipse(int name, int draws, int variant)
{
    EllipseMode* m = &sgEllipse;
    Header(m, name, draws);
    m->Event = EllipseEvent;
    m->FoncRefreshHud = EllipseHud;
    m->FoncActivate = EllipseActivate;
    m->FoncAbort = EllipseAbort;
    m->FoncEnter = EllipseEnter;
    m->variant = variant;
    return m;
}

NewFoncDraw* InitCircle(int name, int draws, int variant)
{
    CircleMode3* m = &sgCircle;
    Header(m, name, draws);
    m->Event = CircleEvent;
    m->FoncRefreshHud = CircleHud;
    m->FoncActivate = CircleActivate;
    m->FoncAbort = CircleAbort;
    m->FoncEnter = CircleEnter;
    m->variant = variant;
    return m;
}

} // namespace

// The second argument becomes DrawsOnImage, which is 0 for the selection variants.
NewFoncDraw* InitNewEllipse() { return InitEllipse(23383, 1, kOutline); }
NewFoncDraw* InitNewEllipseFill() { return InitEllipse(23393, 1, kFill); }
NewFoncDraw* InitNewEllipseSelect() { return InitEllipse(24581, 0, kSelect); }
NewFoncDraw* InitNewCircle3P() { return InitCircle(24394, 1, kOutline); }
NewFoncDraw* InitNewCircle3PFill() { return InitCircle(24395, 1, kFill); }
NewFoncDraw* InitNewCircle3PSelect() { return InitCircle(24585, 0, kSelect); }

int EllipseModeState()
{
    return sgEllipse.state;
}

int CircleModeState()
{
    return sgCircle.state;
}

// All three pointers must be valid, since they are written without a test.
void CircleModeCircle(double* cx, double* cy, double* r)
{
    *cx = sgCircle.cx;
    *cy = sgCircle.cy;
    *r = sgCircle.r;
}

/*
 * Turns pointer events into a new width, height or angle for the edited brush, shown as a red quad
 * over the page. The start functions seed gEditHandle from gBrushEdit and install an event, a
 * close and an overlay function. The event function moves the anchor or changes the temporary size
 * or angle, Quad stores the resulting corners, and the overlay draws whatever corners were stored
 * last, so Quad has to run before RefreshOverlay. gBrushEdit is written on release alone, which is
 * why a cancelled drag leaves it untouched.
 */
#include "tools/custombrush/edithandles.h"

#include "core/clocale.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "tools/axislock.h"
#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushtransform.h"
#include "tools/metafonction.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

cEditHandleState gEditHandle;

// Works in square units (h times aspect) and divides the vertical back at the end, so a turned
// brush keeps its right angles on non-square pixels. As y grows downwards, a positive angle turns
// anticlockwise: w 100, h 50, angle 90, aspect 1 from (0, 0) gives P2 (0, -100) and P3 (50, -100).
void ComputePosValue(int x0, int y0, int w, int h, double angle, double* X1, double* X2, double* X3, double* X4,
                     double* Y1, double* Y2, double* Y3, double* Y4, double aspect)
{
    const double a = aspect > 0 ? aspect : 1.0;
    const double r = angle * 0.017453292519943295, c = std::cos(r), s = std::sin(r);
    const double H = h * a;
    auto corner = [&](double u, double v, double* X, double* Y) {
        *X = x0 + u * c + v * s;
        *Y = y0 + (v * c - u * s) / a;
    };
    corner(0, 0, X1, Y1);
    corner(w, 0, X2, Y2);
    corner(w, H, X3, Y3);
    corner(0, H, X4, Y4);
}

namespace {

// A coordinate truncated to an int, safe far outside the page.
int TruncInt(double v)
{
    // NaN is unequal to itself. It has to be caught first, because clamp would pass it on and
    // converting it to int is undefined.
    if (!(v == v))
        return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

} // namespace

// Steps back from the pointer by the P3 offset of ComputePosValue, cut to whole pixels first. The
// subtraction is done in double so it can't overflow an int. Pointer (300, 200), w 100, h 50,
// angle 0, aspect 1 gives (200, 150).
void EditHandleAnchor(int px, int py, int w, int h, double angle, double aspect, int* downX, int* downY)
{
    const double a = aspect > 0 ? aspect : 1.0;
    const double r = M_PI * angle / 180.0, c = std::cos(r), s = std::sin(r);
    const double Ha = h * a;
    *downX = TruncInt(px - double(TruncInt(w * c + Ha * s)));
    *downY = TruncInt(py - double(TruncInt((Ha * c - w * s) / a)));
}

// Undoes the turn of ComputePosValue by rotating with the negated angle, once dy is in the same
// square units. A pointer beyond the anchor gives negative sizes, so the caller clamps them.
void EditHandleSpan(int px, int py, int downX, int downY, double angle, double aspect, int* w, int* h)
{
    const double a = aspect > 0 ? aspect : 1.0;
    const double dx = double(px) - downX, dy = (double(py) - downY) * a;
    const double r = -M_PI * angle / 180.0, c = std::cos(r), s = std::sin(r);
    *w = TruncInt(dx * c + dy * s);
    *h = TruncInt((dy * c - dx * s) / a);
}

// Grows in the same sense as the brush angle: a point below the anchor gives 90, to the right 180,
// above 270, to the left 360. The rotation handle uses only the difference of two directions, so
// where the scale starts doesn't matter.
double EditHandleDirection(int x, int y, int downX, int downY, double aspect)
{
    const double a = aspect > 0 ? aspect : 1.0;
    const double dx = double(x) - downX, dy = double(y) * a - double(downY) * a;
    double t;
    // A vertical line is handled apart to avoid dividing by zero; the anchor point itself reads as
    // 270.
    if (dx != 0) {
        t = std::atan(dy / -dx) + M_PI;
        if (dx < 0)
            t += M_PI;
    } else {
        t = dy > 0 ? 2.5 * M_PI : 1.5 * M_PI;
    }
    double d = t * 180.0 / M_PI;
    // Straight below comes out as 2.5 pi, 450 degrees, and is brought back to 90.
    if (d > 360)
        d -= 360;
    return d;
}

namespace {

constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);

double HandleAspect()
{
    const double a = HImage.ToolCtx.Aspect;
    return a > 0 ? a : 1.0;
}

// The pointer after the axis locks, in whole page pixels.
void HandlePointer(int* px, int* py, unsigned* buttons)
{
    // The axis locks are applied to a copy, so the shared device keeps its real position.
    cPointDevice dev = HImage.device;
    TestLockAxePDev(&dev);
    *px = TruncInt(dev.X);
    *py = TruncInt(dev.Y);
    *buttons = dev.Buttons;
}

void RefreshOverlay()
{
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshHud();
}

void Quad(int w, int h, double angle)
{
    cEditHandleState& g = gEditHandle;
    ComputePosValue(g.DownX, g.DownY, w, h, angle, &g.X1, &g.X2, &g.X3, &g.X4, &g.Y1, &g.Y2, &g.Y3, &g.Y4,
                    HandleAspect());
}

void Anchor(int px, int py)
{
    const cBrushEditState& e = gBrushEdit;
    EditHandleAnchor(px, py, e.Width, e.Height, e.Angle, HandleAspect(), &gEditHandle.DownX, &gEditHandle.DownY);
}

void ShowInt(int id, int value)
{
    if (CustomReq)
        AISetTextButtonEx(CustomReq, id, "%d", value);
}

void ShowAngle(double angle)
{
    if (!CustomReq)
        return;
    char b[64];
    {
        // The C locale is held for this block alone, so the number gets a decimal point whatever
        // the user's locale.
        nOS::cCLocale c;
        std::snprintf(b, sizeof b, "%.2f", angle);
    }
    AISetTextButton(CustomReq, kEditAngleField, cWString(b, cWString::eDefault));
}

void Toggle(int id, int on)
{
    if (CustomReq)
        AIChangeStatButton(CustomReq, id, on);
}

void DrawQuad(cHudContext* hud)
{
    const cEditHandleState& g = gEditHandle;
    const cPoint2D p1(g.X1, g.Y1), p2(g.X2, g.Y2), p3(g.X3, g.Y3), p4(g.X4, g.Y4);
    // The preview goes first so that the outline stays visible on top of it.
    PreviewHudCBrush(&HImage.ToolCtx, p1, p2, p3, p4, hud);
    hud->DrawLine(p1, p2, kRed);
    hud->DrawLine(p2, p3, kRed);
    hud->DrawLine(p3, p4, kRed);
    hud->DrawLine(p4, p1, kRed);
}

} // namespace

bool EditSizeHandleRunning()
{
    return GetMeta() == AddMetaBrush;
}

bool EditRotationHandleRunning()
{
    return GetMeta() == AddMetaBrushRot;
}

void StartEditSizeHandle(int consWidth)
{
    // The running handle ends whichever side was asked to lead; changing the leader takes a second
    // press.
    if (EditSizeHandleRunning()) {
        CloseMetaFonction();
        return;
    }
    cEditHandleState& g = gEditHandle;
    g.Cons_Width = consWidth;
    Toggle(kEditWidthHandle, 1);
    Toggle(kEditHeightHandle, 1);
    // The phase and the temporary size must be set before the meta function is installed, as its
    // event function reads them.
    g.GPhase = 0;
    g.TempWidth = gBrushEdit.Width;
    g.TempHeight = gBrushEdit.Height;
    FaitMetaFonctionEx(AddMetaBrush, QuitMetaBrush, nullptr, HudMetaBrush);
}

void StartEditRotationHandle()
{
    if (EditRotationHandleRunning()) {
        CloseMetaFonction();
        return;
    }
    Toggle(kEditAngleHandle, 1);
    gEditHandle.GPhase = 0;
    gEditHandle.TempAngle = gBrushEdit.Angle;
    FaitMetaFonctionEx(AddMetaBrushRot, QuitMetaBrushRot, nullptr, HudMetaBrushRot);
}

void EndEditHandles()
{
    if (EditSizeHandleRunning() || EditRotationHandleRunning())
        CloseMetaFonction();
}

// Runs in two phases. Before the press the quad follows the pointer by its P3 corner; the press
// freezes the anchor, and later events with the button down resize from it. The first event with
// the button up after that commits the size and closes.
int AddMetaBrush()
{
    int px, py;
    unsigned buttons;
    HandlePointer(&px, &py, &buttons);
    cEditHandleState& g = gEditHandle;
    cBrushEditState& e = gBrushEdit;
    if (buttons & 2u) {
        CloseMetaFonction();
        return 0;
    }
    if (buttons & 1u) {
        if (g.GPhase == 0) {
            Anchor(px, py);
            // Copied again at the press, so the drag begins from the size the panel holds now.
            g.TempWidth = e.Width;
            g.TempHeight = e.Height;
            Quad(g.TempWidth, g.TempHeight, e.Angle);
            RefreshOverlay();
            g.GPhase = 1;
            return 0;
        }
        int w, h;
        EditHandleSpan(px, py, g.DownX, g.DownY, e.Angle, HandleAspect(), &w, &h);
        if (!e.Constrain) {
            g.TempWidth = BrushSideClamp(w);
            g.TempHeight = BrushSideClamp(h);
        } else if (g.Cons_Width) {
            // The following side is computed from the clamped leader, not from the raw pointer, so
            // that both sides stay related when the leader hits its limit.
            g.TempWidth = BrushSideClamp(w);
            g.TempHeight = BrushSideFollow(g.TempWidth, e.bck_Width, e.bck_Height);
        } else {
            g.TempHeight = BrushSideClamp(h);
            g.TempWidth = BrushSideFollow(g.TempHeight, e.bck_Height, e.bck_Width);
        }
        Quad(g.TempWidth, g.TempHeight, e.Angle);
        RefreshOverlay();
        ShowInt(kEditWidthField, g.TempWidth);
        ShowInt(kEditHeightField, g.TempHeight);
        return 0;
    }
    if (g.GPhase == 0) {
        Anchor(px, py);
        Quad(g.TempWidth, g.TempHeight, e.Angle);
        RefreshOverlay();
        return 0;
    }
    e.Width = g.TempWidth;
    e.Height = g.TempHeight;
    ShowInt(kEditWidthField, e.Width);
    ShowInt(kEditHeightField, e.Height);
    CloseMetaFonction();
    return 0;
}

// Has the same phases as AddMetaBrush, but after the press the anchor is the pivot, the size stays
// fixed and TempAngle changes.
int AddMetaBrushRot()
{
    int px, py;
    unsigned buttons;
    HandlePointer(&px, &py, &buttons);
    cEditHandleState& g = gEditHandle;
    cBrushEditState& e = gBrushEdit;
    if (buttons & 2u) {
        RefreshOverlay();
        CloseMetaFonction();
        return 0;
    }
    if (!(buttons & 1u)) {
        if (g.GPhase == 0) {
            Anchor(px, py);
            Quad(e.Width, e.Height, g.TempAngle);
            RefreshOverlay();
            return 0;
        }
        e.Angle = g.TempAngle;
        ShowAngle(e.Angle);
        RefreshOverlay();
        CloseMetaFonction();
        return 0;
    }
    if (g.GPhase == 0) {
        Anchor(px, py);
        g.TempX = px;
        g.TempY = py;
        Quad(e.Width, e.Height, g.TempAngle);
        RefreshOverlay();
        g.GPhase = 1;
        return 0;
    }
    const double a = HandleAspect();
    // Adds just the turn since the previous event, so the quad doesn't jump to the pointer's
    // direction at the press. Moving from 180 to 190 adds 10 degrees. Crossing the left side, say
    // from 359 to 1, yields -358, which is the same turn less a full circle.
    g.TempAngle = BrushAngleStep(g.TempAngle + EditHandleDirection(px, py, g.DownX, g.DownY, a) -
                                 EditHandleDirection(g.TempX, g.TempY, g.DownX, g.DownY, a));
    Quad(e.Width, e.Height, g.TempAngle);
    RefreshOverlay();
    ShowAngle(g.TempAngle);
    // The next event measures its turn from here; without this the whole turn since the press
    // would be added again each time.
    g.TempX = px;
    g.TempY = py;
    return 0;
}

void QuitMetaBrush()
{
    gEditHandle.Cons_Width = 0;
    Toggle(kEditWidthHandle, 0);
    Toggle(kEditHeightHandle, 0);
}

void QuitMetaBrushRot()
{
    Toggle(kEditAngleHandle, 0);
}

void HudMetaBrush(cHudContext* hud)
{
    if (hud)
        DrawQuad(hud);
}

void HudMetaBrushRot(cHudContext* hud)
{
    if (!hud)
        return;
    DrawQuad(hud);
    const cEditHandleState& g = gEditHandle;
    // The handle at P3 marks the corner the pointer took hold of, the one at P1 the pivot.
    hud->DrawHandle(cPoint2D(g.X3, g.Y3), cHudContext::eHandle(0), kRed, false);
    hud->DrawHandle(cPoint2D(g.X1, g.Y1), cHudContext::eHandle(3), kRed, true);
}

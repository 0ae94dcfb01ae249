/*
 * Turns pointer movement on the canvas into the brush's Size and Angle through two meta functions
 * built alike. In phase 0 a step lays the outline out to meet the pointer; the left button leads
 * to phase 1, where the distance or direction from a fixed point gives the new value, and release
 * ends the edit. Corners go through HndCorners into the globals that the overlays read. Size is
 * written during the drag, while Angle waits for the release.
 */
#include "tools/custombrush/brushhandles.h"

#include "core/clocale.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "requester/aitextbutton.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/wrappedbrush.h"
#include "tools/metafonction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double sgHudAngleDeg = 0;

namespace {

double sHndSize = 0, sHndTempX = 0, sHndTempY = 0, sHndDownX = 0, sHndDownY = 0;

void HndRefresh()
{
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshHud();
}

double HndAspect()
{
    const double a = HImage.ToolCtx.Aspect;
    return a > 0 ? a : 1.0;
}

void HndBrushSize(Custombrush16Tool* t, int* w, int* h)
{
    cb_ImageAnim* b = t->ChangedBrush ? t->ChangedBrush : t->Brush;
    *w = b ? b->Width : t->Width;
    *h = b ? b->Height : t->Height;
}

void HndCorners(int w, int h, double hx, double hy, double x, double y, double scale, double angle)
{
    cWrappingCustomBrushImage::Rotate(w, h, HndAspect(), hx, hy, x, y, scale, angle, sgHud1, sgHud2, sgHud3, sgHud4);
}

void HndPanelText(Custombrush16Tool* t, int id, double value)
{
    if (!t->PanelReq)
        return;
    char b[64];
    {
        // The C locale gives a decimal point whatever the user's settings; the block ends it
        // before the panel is touched.
        nOS::cCLocale c;
        std::snprintf(b, sizeof b, "%.02f", value);
    }
    AISetTextButton(t->PanelReq, id, cWString(b, cWString::eDefault));
}

void HndStart(int (*event)(), void (*quit)(), void (*hud)(cHudContext*))
{
    if (GetMeta() == event)
        return;
    sGPhase = 0;
    sgHudReady = 0;
    FaitMetaFonctionEx(event, quit, nullptr, hud);
}

} // namespace

void CB_MetaBrushSize()
{
    HndStart(AddMetaSize, QuitMetaSize, HudMetaSize);
}

void CB_MetaBrushRot()
{
    HndStart(AddMetaRotation, QuitMetaRotation, HudMetaRotation);
}

int AddMetaSize()
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!t) {
        CloseMetaFonction();
        return 0;
    }
    cPointDevice const& dev = HImage.device;
    const cPoint2D p(dev.X, dev.Y);
    if (dev.Buttons & 2u) {
        CloseMetaFonction();
        return 0;
    }
    int w, h;
    HndBrushSize(t, &w, &h);
    const bool left = (dev.Buttons & 1u) != 0;
    const double theta = M_PI * t->Angle / 180.0;
    if (sGPhase == 0) {
        HndCorners(w, h, 0, 0, 0, 0, 0.01 * t->Size, theta);
        // The corners laid out at the origin give the diagonal, and subtracting it from the
        // pointer finds the fixed corner: a diagonal of (60, 40) and a pointer at (200, 100) give
        // (140, 60).
        sHndDownX = p.x - (sgHud3.x - sgHud1.x);
        sHndDownY = p.y - (sgHud3.y - sgHud1.y);
        sHndSize = t->Size;
        sHndTempX = p.x;
        sHndTempY = p.y;
        HndCorners(w, h, 0, 0, sHndDownX, sHndDownY, 0.01 * t->Size, theta);
        sgHudReady = 1;
        HndRefresh();
        if (left)
            sGPhase = 1;
        return 0;
    }
    if (!left) {
        CloseMetaFonction();
        return 0;
    }
    HndRefresh();
    const cPoint2D down(sHndDownX, sHndDownY);
    const double d0 = cPoint2D::Distance(cPoint2D(sHndTempX, sHndTempY), down);
    if (d0 == 0)
        return 0;
    // The starting size times the ratio of distances from the fixed corner: size 50 pressed at
    // distance 100 and dragged to 150 gives 75.
    t->Size = cPoint2D::Distance(p, down) / d0 * sHndSize;
    HndCorners(w, h, 0, 0, sHndDownX, sHndDownY, 0.01 * t->Size, theta);
    HndRefresh();
    HndPanelText(t, 80, t->Size);
    return 0;
}

int AddMetaRotation()
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!t) {
        CloseMetaFonction();
        return 0;
    }
    cPointDevice const& dev = HImage.device;
    const cPoint2D p(dev.X, dev.Y);
    sgHudXY = p;
    if (dev.Buttons & 2u) {
        CloseMetaFonction();
        return 0;
    }
    int w, h;
    HndBrushSize(t, &w, &h);
    const bool left = (dev.Buttons & 1u) != 0;
    if (sGPhase == 0) {
        const double theta = M_PI * t->Angle / 180.0, s = 0.01 * t->Size;
        // A box of no height serves as the arm from centre to pointer, laid along the current
        // angle so that the drag starts without a jump. The minimum of 16 keeps an arm for small
        // brushes: width 100 gives 50, width 20 gives 16.
        HndCorners(std::max(w / 2, 16), 0, 0, 0, 0, 0, s, theta);
        sgHudHandle = cPoint2D(p.x - sgHud2.x, p.y - sgHud2.y);
        HndCorners(w, h, t->CenterX, t->CenterY, sgHudHandle.x, sgHudHandle.y, s, theta);
        sgHudAngleDeg = t->Angle;
        sgHudReady = 1;
        HndRefresh();
        if (left)
            sGPhase = 1;
        return 0;
    }
    if (!left) {
        // Stored before closing, because the quit function shows Angle on the panel. Phase 0
        // preset the value, so a click without a drag changes nothing.
        t->Angle = sgHudAngleDeg;
        CloseMetaFonction();
        return 0;
    }
    const double dx = sgHudHandle.x - p.x, dy = sgHudHandle.y - p.y;
    // Too close to the centre the direction is unreliable, so the last angle stays: an offset of
    // (1, 1) is skipped, (2, 0) is used.
    if (dx * dx + dy * dy <= 2)
        return 0;
    // Page y grows downwards, so the sign is turned: with aspect 1, a pointer at (100, 50) above a
    // centre at (100, 100) gives 90 degrees.
    const double phi = -std::atan2((p.y - sgHudHandle.y) * HndAspect(), p.x - sgHudHandle.x);
    sgHudAngleDeg = phi * 180.0 / M_PI;
    HndPanelText(t, 84, sgHudAngleDeg);
    HndCorners(w, h, t->CenterX, t->CenterY, sgHudHandle.x, sgHudHandle.y, 0.01 * t->Size, phi);
    HndRefresh();
    return 0;
}

void QuitMetaSize() {}

void QuitMetaRotation()
{
    // After leaving with the right button the panel still shows the dragged angle; this puts the
    // stored one back.
    if (Custombrush16Tool* t = GetCustombrushRecord())
        HndPanelText(t, 84, t->Angle);
}

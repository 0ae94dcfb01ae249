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

namespace {

double sSize = 0, sTempX = 0, sTempY = 0, sDownX = 0, sDownY = 0;
double sgHudAngleDeg = 0;

void Refresh()
{
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshHud();
}

double Aspect()
{
    const double a = HImage.ToolCtx.Aspect;
    return a > 0 ? a : 1.0;
}

void BrushSize(Custombrush16Tool* t, int* w, int* h)
{
    cb_ImageAnim* b = t->ChangedBrush ? t->ChangedBrush : t->Brush;
    *w = b ? b->Width : t->Width;
    *h = b ? b->Height : t->Height;
}

void Corners(int w, int h, double hx, double hy, double x, double y, double scale, double angle)
{
    cWrappingCustomBrushImage::Rotate(w, h, Aspect(), hx, hy, x, y, scale, angle, sgHud1, sgHud2, sgHud3, sgHud4);
}

void PanelText(Custombrush16Tool* t, int id, double value)
{
    if (!t->PanelReq)
        return;
    char b[64];
    {
        nOS::cCLocale c;
        std::snprintf(b, sizeof b, "%.02f", value);
    }
    AISetTextButton(t->PanelReq, id, cWString(b, cWString::eDefault));
}

void Start(int (*event)(), void (*quit)(), void (*hud)(cHudContext*))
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
    Start(AddMetaSize, QuitMetaSize, HudMetaSize);
}

void CB_MetaBrushRot()
{
    Start(AddMetaRotation, QuitMetaRotation, HudMetaRotation);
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
    BrushSize(t, &w, &h);
    const bool left = (dev.Buttons & 1u) != 0;
    const double theta = M_PI * t->Angle / 180.0;
    if (sGPhase == 0) {
        Corners(w, h, 0, 0, 0, 0, 0.01 * t->Size, theta);
        sDownX = p.x - (sgHud3.x - sgHud1.x);
        sDownY = p.y - (sgHud3.y - sgHud1.y);
        sSize = t->Size;
        sTempX = p.x;
        sTempY = p.y;
        Corners(w, h, 0, 0, sDownX, sDownY, 0.01 * t->Size, theta);
        sgHudReady = 1;
        Refresh();
        if (left)
            sGPhase = 1;
        return 0;
    }
    if (!left) {
        CloseMetaFonction();
        return 0;
    }
    Refresh();
    const cPoint2D down(sDownX, sDownY);
    const double d0 = cPoint2D::Distance(cPoint2D(sTempX, sTempY), down);
    if (d0 == 0)
        return 0;
    t->Size = cPoint2D::Distance(p, down) / d0 * sSize;
    Corners(w, h, 0, 0, sDownX, sDownY, 0.01 * t->Size, theta);
    Refresh();
    PanelText(t, 80, t->Size);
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
    BrushSize(t, &w, &h);
    const bool left = (dev.Buttons & 1u) != 0;
    if (sGPhase == 0) {
        const double theta = M_PI * t->Angle / 180.0, s = 0.01 * t->Size;
        Corners(std::max(w / 2, 16), 0, 0, 0, 0, 0, s, theta);
        sgHudHandle = cPoint2D(p.x - sgHud2.x, p.y - sgHud2.y);
        Corners(w, h, t->CenterX, t->CenterY, sgHudHandle.x, sgHudHandle.y, s, theta);
        sgHudAngleDeg = t->Angle;
        sgHudReady = 1;
        Refresh();
        if (left)
            sGPhase = 1;
        return 0;
    }
    if (!left) {
        t->Angle = sgHudAngleDeg;
        CloseMetaFonction();
        return 0;
    }
    const double dx = sgHudHandle.x - p.x, dy = sgHudHandle.y - p.y;
    if (dx * dx + dy * dy <= 2)
        return 0;
    const double phi = -std::atan2((p.y - sgHudHandle.y) * Aspect(), p.x - sgHudHandle.x);
    sgHudAngleDeg = phi * 180.0 / M_PI;
    PanelText(t, 84, sgHudAngleDeg);
    Corners(w, h, t->CenterX, t->CenterY, sgHudHandle.x, sgHudHandle.y, 0.01 * t->Size, phi);
    Refresh();
    return 0;
}

void QuitMetaSize() {}

void QuitMetaRotation()
{
    if (Custombrush16Tool* t = GetCustombrushRecord())
        PanelText(t, 84, t->Angle);
}

/*
 * Keeps the view of a display window and turns it into transforms between project and overlay
 * coordinates. ProjectToHud and the two HudToProject methods build their matrices afresh from the
 * zoom, angle and centre on each call, so a step changed in one needs its inverse, in opposite
 * order, in the others. The free functions taking a MultiDisplay are the callbacks through which
 * the window is reached from its header. The zoom table and the filtering ratio are shared by all
 * windows.
 */
#include "display/maxizoom.h"

#include "display/hud.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/numberrequest.h"

#include <cmath>

namespace {

// Must stay in ascending order with the 0 last: the navigator's step functions walk it until the
// first entry that is not positive.
constexpr double kZooms[] = {0.1, 0.125, 1.0 / 6, 0.2, 0.25, 1.0 / 3, 0.5, 0.75, 1, 1.5, 2, 3, 4, 5,
                             6,   7,     8,       9,   10,   12,      14,  16,   18, 20, 30, 40, 50, 100, 0};

// Multiplies the context by the view's rotation, by +a (sign 1) or -a (sign -1):
// exact quarter turns within 0.001 degree.
void Rotation(nGeometry::cContext2D& c, double a, int sign)
{
    double r = std::fmod(a, 360.0);
    // fmod keeps the sign of its first argument, so -90 becomes 270 here and matches a
    // quarter-turn test below.
    if (r < 0)
        r += 360.0;
    if (std::fabs(r) < 0.001)
        return;
    if (std::fabs(r - 180) < 0.001) {
        c.Scale(-1, -1);
        return;
    }
    const nGeometry::cMatrix33 plus(0, -1, 0, 1, 0, 0, 0, 0, 1), minus(0, 1, 0, -1, 0, 0, 0, 0, 1);
    if (std::fabs(r - 90) < 0.001) {
        c.MultMatrix(sign > 0 ? plus : minus);
        return;
    }
    if (std::fabs(r - 270) < 0.001) {
        c.MultMatrix(sign > 0 ? minus : plus);
        return;
    }
    c.Rotate(sign * a * M_PI / 180.0);
}

MaxiZoom* Zoom(MultiDisplay* d)
{
    return static_cast<MaxiZoom*>(d);
}

} // namespace

double sgAARatio = 1.5;

MaxiZoom::MaxiZoom()
{
    mKind = MultiDisplay::kMaster;
    mFlags = kNotifyMask;
    mName = "Project Window";
    MaxiZoom_InstallCallbacks(this);
}

MaxiZoom::~MaxiZoom()
{
    delete hud;
    delete smallMap;
}

// With a 1920 by 1080 page, both zooms at 0.5, angle 0 and the centre at (400, 300), page point
// (960, 540) lands on (400.5, 300.5) and (0, 0) on (-79.5, 30.5).
void MaxiZoom::ProjectToHud(nGeometry::cContext2D& c) const
{
    const int W = mProject ? mProject->mWidth : 0, H = mProject ? mProject->mHeight : 0;
    c.LoadIdentity();
    c.Translate(std::floor(centerHudX) + 0.5, std::floor(centerHudY) + 0.5);
    Rotation(c, angle, -1);
    c.Scale(zoomX, zoomY);
    c.Translate(-(W / 2), -(H / 2));
}

void MaxiZoom::HudToProject(nGeometry::cContext2D& c) const
{
    const int W = mProject ? mProject->mWidth : 0, H = mProject ? mProject->mHeight : 0;
    c.LoadIdentity();
    c.Translate(W / 2, H / 2);
    c.Scale(1.0 / zoomX, 1.0 / zoomY);
    Rotation(c, angle, 1);
    c.Translate(-0.5 - std::floor(centerHudX), -0.5 - std::floor(centerHudY));
}

void MaxiZoom::HudToProject(nGeometry::cContext2D& c, double s) const
{
    const int W = mProject ? mProject->mWidth : 0, H = mProject ? mProject->mHeight : 0;
    c.LoadIdentity();
    c.Translate(s * W * 0.5, s * H * 0.5);
    c.Scale(s / zoomX, s / zoomY);
    Rotation(c, angle, 1);
    c.Translate(-0.5 - std::floor(centerHudX), -0.5 - std::floor(centerHudY));
}

bool MaxiZoom::SetZoom(double zoom)
{
    // A zero or non-finite zoom would spoil the divisions by zoomX and zoomY in HudToProject.
    if (!std::isfinite(zoom) || zoom <= 0)
        return false;
    zoomX = zoom;
    zoomY = zoom * displayAspect;
    return true;
}

void MaxiZoom::MakeHud(int w, int h)
{
    // The old overlay goes first, so hud is null on both early returns; the area size is recorded
    // even then.
    delete hud;
    hud = nullptr;
    areaW = w;
    areaH = h;
    if (w < 1 || h < 1)
        return;
    hud = new cHud(w, h);
    if (!hud->ScreenBlock()) {
        delete hud;
        hud = nullptr;
        return;
    }
    hud->ImageBlock()->Fill(DisplayBackgroundColour());
    centerHudX = w / 2;
    centerHudY = h / 2;
}

void MaxiZoom_RefreshArea(MultiDisplay* d, int x, int y, int w, int h, unsigned long flags)
{
    Zoom(d)->Refresh(x, y, w, h, flags);
}

void MaxiZoom_RefreshPixel(MultiDisplay* d, int x, int y, unsigned long flags)
{
    if (Zoom(d)->reqMode != 0)
        Zoom(d)->Refresh(x, y, 1, 1, flags);
}

int MaxiZoom_PointerWrap(MultiDisplay* d, double x, double y, double* px, double* py)
{
    MaxiZoom* z = Zoom(d);
    if (z->reqMode == 0 || !z->hud || !d->mHostPointerWrap)
        return 0;
    // The host gets x and y by address along with the area rectangle; px and py are written only
    // after it accepts.
    if (!d->mHostPointerWrap(d, z->req, &x, &y, z->areaX, z->areaY, z->areaW, z->areaH))
        return 0;
    const cPoint2D p = z->hud->ToProject(cPoint2D(x, y));
    *px = p.x;
    *py = p.y;
    return 1;
}

void MaxiZoom_PreviewClear(MultiDisplay*) {}

void MaxiZoom_SelectionChange(MultiDisplay* d)
{
    Zoom(d)->hudDirty = 1;
}

cHudContext* MaxiZoom_HudContext(MultiDisplay* d)
{
    return Zoom(d)->hud;
}

double const* TableZoom()
{
    return kZooms;
}

Pixel DisplayBackgroundColour()
{
    cAIGUIColor* scheme = AIGUIColor();
    return scheme ? scheme->Role(0) : nPixel::Make(255, 128, 128, 128);
}

namespace {

void RefreshCurrentDisplays()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
}

} // namespace

void SetZoomAARatio(double ratio)
{
    // A ratio that is not a number would make every comparison false or true at random.
    if (!std::isfinite(ratio))
        return;
    sgAARatio = ratio;
    RefreshCurrentDisplays();
}

void SetZoomAARatio()
{
    // The user edits a percentage: 1.5 is shown as 150, and an entry of 200 is stored as 2. A
    // negative answer leaves the ratio alone.
    double value = sgAARatio * 100;
    if (HDoubleRequest("SubPixel Zoom Ratio", &value, 0, 10000) < 0)
        return;
    SetZoomAARatio(value / 100);
}

int IsZoomVideoOn(void* display)
{
    return display ? static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(display))->zoomVideo : 0;
}

/*
 * Remembers the view last reported by the followed display window and turns navigation commands
 * into calls on that window. SetNavigatorPosition fills the shared state; the step, rotation and
 * aspect commands work out a new value from it and pass it to the zoom commands, and the window's
 * next report brings the result back. The window is borrowed, so NavForgetDisplay has to be called
 * before it is destroyed.
 */
#include "display/navigator.h"

#include "display/maxizoom.h"
#include "display/navpanel.h"
#include "display/navzoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"

#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/maxireq.h"

#include <cmath>

namespace {

MaxiZoom* sCurZoom = nullptr;
double sgFactor = 1.0;
double sgAngle = 0.0;
int sgAspectsOn = 0;
cPoint2D sgPoints[4];

// Directions are laid out as on a numeric keypad: 8 is up, 2 down, 4 left, 6 right, and the odd
// corners are the diagonals.
void Slide(int direction)
{
    SetZoomNavPos(sCurZoom, direction);
}

} // namespace

void SetNavigatorPosition(cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                          double factor, double angle, bool aspectOn, void* display)
{
    sgPoints[0] = p0;
    sgPoints[1] = p1;
    sgPoints[2] = p2;
    sgPoints[3] = p3;
    sCurZoom = display ? static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(display)) : nullptr;
    sgFactor = factor;
    sgAspectsOn = aspectOn ? 1 : 0;
    sgAngle = angle;
    // Comes after the stores because the panel reads them back through NavOutline and NavFactor
    // while it redraws.
    if (sCurZoom)
        NavPanelRefresh();
}

void NavOutline(cPoint2D out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = sgPoints[i];
}

void ClearNavigatorPosition()
{
    sCurZoom = nullptr;
    // The 0 makes CalcNavZoomSizeX and CalcNavZoomSizeY return lengths unscaled. The corners keep
    // their old values, so check GetNavigatorUser before using them.
    sgFactor = 0;
    if (HReq* r = NavPanelReq()) {
        // Button 10 is the panel's thumbnail, kThumb in navpanel.cpp; the two numbers must agree.
        if (RGBABlock* image = AIGetButtonImage(r, 10, 0))
            image->Clear();
        AIRefreshButton(r, 10);
    }
}

MaxiZoom* GetNavigatorUser()
{
    return sCurZoom;
}

void NavForgetDisplay(MaxiZoom* display)
{
    if (display && display == sCurZoom)
        ClearNavigatorPosition();
}

double NavFactor()
{
    return sgFactor;
}

void GetNavCenter(int* x, int* y)
{
    double sx = 0, sy = 0;
    // The mean of the four corners is the centre even of a rotated view. Corners (0, 0), (100, 0),
    // (100, 60), (0, 60) give (50, 30).
    for (cPoint2D const& p : sgPoints) {
        sx += p.x;
        sy += p.y;
    }
    if (x)
        *x = static_cast<int>(sx / 4);
    if (y)
        *y = static_cast<int>(sy / 4);
}

double CalcNavZoomSizeX(double v)
{
    return sgFactor != 0 ? v / sgFactor : v;
}

double CalcNavZoomSizeY(double v)
{
    return sgFactor != 0 ? v / sgFactor : v;
}

void NavFixAzimuth(cPointDevice* sample)
{
    if (!sample || !std::isfinite(sgAngle))
        return;
    for (int c : {cPointDevice::TiltDirection, cPointDevice::Rotation}) {
        cPointDeviceChannel& ch = sample->Channels[c];
        if (!ch.Present)
            continue;
        // Channel values count in whole turns. A value of 0.1 under a view turned by 90 degrees
        // gives -0.15, which the next line wraps to 0.85.
        const double v = ch.Value - sgAngle / 360.0;
        ch.Value = v - std::floor(v);
    }
}

double NavZoomStepIn(double z)
{
    for (double const* t = TableZoom(); *t > 0; ++t)
        if (*t > z)
            return *t;
    return z;
}

double NavZoomStepOut(double z)
{
    double const* t = TableZoom();
    // Starts at 1 so that t[i - 1] exists. It finds the first step not below z and returns the one
    // before: 1 gives 0.75, 1.2 gives 1, and 0.1 stays 0.1.
    for (int i = 1; t[i] > 0; ++i)
        if (!(t[i] < z))
            return t[i - 1];
    return z;
}

void ToolZoomCommand(double x, double y, int direction)
{
    if (direction != 1 && direction != -1)
        return;
    sgFactor = direction == 1 ? NavZoomStepIn(sgFactor) : NavZoomStepOut(sgFactor);
    SetZoomFactorPos(sCurZoom, sgFactor, x, y, 0);
}

void NavZoomIn()
{
    if (!sCurZoom)
        return;
    sgFactor = NavZoomStepIn(sgFactor);
    SetZoomFactor(sCurZoom, sgFactor, 0);
}

void NavZoomOut()
{
    if (!sCurZoom)
        return;
    sgFactor = NavZoomStepOut(sgFactor);
    SetZoomFactor(sCurZoom, sgFactor, 0);
}

void NavZoomFit()
{
    SetZoomNavCmd(sCurZoom, 0);
}

void NavZoomFitPanel()
{
    SetZoomNavCmd(sCurZoom, 2);
}

void NavZoomOneOne()
{
    SetZoomNavCmd(sCurZoom, 1);
}

void NavZoomRotationReset()
{
    SetZoomNavAngle(sCurZoom, 0);
}

void NavZoomRotationAdd(int step)
{
    if (step == 0 || !sCurZoom)
        return;
    // Lands on a multiple of step: from 37 degrees, a step of 15 gives 52, less the remainder 7,
    // so 45. A zero step would make fmod return NaN, hence the test above.
    const double a = sgAngle + step;
    SetZoomNavAngle(sCurZoom, a - std::fmod(a, static_cast<double>(step)));
}

void NavZoomCenter()
{
    if (!sCurZoom || !sCurZoom->mProject)
        return;
    SetZoomNavigator(sCurZoom, cPoint2D(sCurZoom->mProject->mWidth * 0.5, sCurZoom->mProject->mHeight * 0.5));
}

void NavZoomAspectOnOff()
{
    SetZoomShowAspect(sCurZoom, !sgAspectsOn);
}

int WhatAspectRatioOnOFF()
{
    return sgAspectsOn;
}

void ToggleZoomVideo()
{
    ToggleNavZoomVideo(sCurZoom);
}

bool NavZoomHasDisplay()
{
    return sCurZoom != nullptr;
}

double NavZoomAngle()
{
    return sCurZoom ? sgAngle : 0.0;
}

int NavZoomIsVideoOn()
{
    return IsZoomVideoOn(sCurZoom);
}

void WindowScrollUp()
{
    Slide(8);
}
void WindowScrollUpLeft()
{
    Slide(7);
}
void WindowScrollLeft()
{
    Slide(4);
}
void WindowScrollDownLeft()
{
    Slide(1);
}
void WindowScrollDown()
{
    Slide(2);
}
void WindowScrollDownRight()
{
    Slide(3);
}
void WindowScrollRight()
{
    Slide(6);
}
void WindowScrollUpRight()
{
    Slide(9);
}

int StateCanvasDocking()
{
    return HImage.maximizeMode != 0 ? 1 : 0;
}

namespace {

void SetDocking(int mode)
{
    // Without a display window the layout still switches, so that the next window opens in it.
    if (sCurZoom)
        ZoomChangeMaxiReqMode(mode, sCurZoom);
    else
        ChangeMaxiReqMode(mode, nullptr);
}

} // namespace

void EnableCanvasDocking()
{
    SetDocking(1);
}

void DisableCanvasDocking()
{
    SetDocking(0);
}

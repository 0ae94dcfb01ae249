// The navigator's view of the display window it follows (the navigator user):
// the window's corners in project coordinates, its zoom, angle and aspect.
// The keyboard view operations (navzoom.h) act on that window.
#pragma once

#include "core/point2d.h"

struct MaxiZoom;
struct cPointDevice;

// Called whenever the current window's view changes: p0..p3 are the project
// points at the corners of its drawing area (top-left, top-right,
// bottom-right, bottom-left).
void SetNavigatorPosition(cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2, cPoint2D const& p3,
                          double factor, double angle, bool aspectOn, void* display);
// Forgets the navigator user.
void ClearNavigatorPosition();
MaxiZoom* GetNavigatorUser();
// A display window is going away: the navigator stops following it.
void NavForgetDisplay(MaxiZoom* display);
// The project points at the corners of the followed view.
void NavOutline(cPoint2D out[4]);
// The project point at the centre of the current view.
void GetNavCenter(int* x, int* y);
// A length in screen pixels as project pixels at the current zoom.
double CalcNavZoomSizeX(double v);
double CalcNavZoomSizeY(double v);
// The zoom factor last reported (0 without a navigator user).
double NavFactor();
// Pen angle channels made relative to the page: the view's rotation is taken off.
void NavFixAzimuth(cPointDevice* sample);
// The zoom tool: direction 1 the next larger step, -1 the next smaller one,
// around project point (x, y).
void ToolZoomCommand(double x, double y, int direction);
// The next larger (smaller) zoom-table step from z; z itself past the table's end.
double NavZoomStepIn(double z);
double NavZoomStepOut(double z);

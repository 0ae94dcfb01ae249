// View commands on a display window taken as an untyped pointer (null does
// nothing), for the navigator, the keyboard actions, the zoom tool and the
// scripts; and the window's first geometry.
#pragma once

#include "core/point2d.h"

// Whether the last display window closed was maximized; new windows then open maximized.
extern int ZoomReqMode;

// Scrolls by 32 overlay pixels in a keypad direction.
void SetZoomNavPos(void* display, int direction);
void SetZoomShowAspect(void* display, bool on);
// 0 fit the page into the window, 1 zoom 1:1, 2 fit the window around the page.
void SetZoomNavCmd(void* display, int cmd);
// Zoom around the middle of the drawing area; once not 0 skips the last redraw.
void SetZoomFactor(void* display, double factor, int once);
// Zoom keeping project point (px, py) in place.
void SetZoomFactorPos(void* display, double factor, double px, double py, int);
// Centres the view on project point p.
void SetZoomNavigator(void* display, cPoint2D const& p);
// Sets the rotation, turning around the middle of the visible drawing area.
void SetZoomNavAngle(void* display, double angle);

// The inner size of a new window for a page of pw x ph' (ph' the height times
// the pixel aspect) in a free area of zw x zh; bare: all furniture hidden.
void ZoomFirstSize(int pw, double phAspect, int zw, int zh, bool bare, int* w, int* h);
// The first zoom of a window: 1 when the page fits, else the table step before
// the first one (from the second on) not below the fitting factor.
double ZoomFirstFactor(double fit);
// The first window since start-up reads its geometry from the preferences
// again (tests).
void ZoomResetFirstPass();

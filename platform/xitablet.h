// Graphics tablet pens read through the X Input extension (version 2): the
// pressure, tilt, wheel and rotation axes of every pen device, matched to the
// pointer events of the window. Without X11, without the extension or without
// a tablet nothing is read and the pointer reports full pressure and no tilt.
// Main thread.
#pragma once

#include "platform/tablet.h"

struct SDL_Window;
union SDL_Event;

// Starts reading the pens of the window's X display; false when the window is
// not on X11 or the server has no X Input 2. Calling it again for the same
// display does nothing.
bool XiTabletAttach(SDL_Window* window);
// Stops reading (before the window system is closed).
void XiTabletDetach();
// The pen sample that goes with a pointer event (motion or button) being
// translated: false when a mouse, not a pen, made the event.
bool XiTabletTake(SDL_Event const& event, TabletProximityRec& proximity, TabletPointRec& point);

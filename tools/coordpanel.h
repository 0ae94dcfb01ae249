// The coordinates panel and the preview cursor.
//
// Stand-in: until the panel and the cursor exist there is nothing to show or move.
#pragma once

#include "core/pixel.h"

struct ToolContext;
struct cPointDevice;

// Shows a position and the colour under it.
inline void UpdateCoordButton(double x, double y, int mode, Pixel colour)
{
    (void)x, (void)y, (void)mode, (void)colour;
}
// Moves the current project's preview cursor to a pointer sample.
inline void TCSetCursorPos(ToolContext* context, cPointDevice* device)
{
    (void)context, (void)device;
}

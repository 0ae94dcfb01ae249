// Previews a display window draws into its overlay for the tools (project
// coordinates). Flags above 255 are the colour; bit 0 contrast, bit 1 skip the
// first pixel, bit 2 marching ants, bit 3 a cross handle; text placement bits
// 16 above, 17 below, 18 left, 19 right; none of bits 0 to 2: erase.
#pragma once

struct MultiDisplay;

void MaxiZoom_PreviewLine(MultiDisplay* d, double x0, double y0, double x1, double y1, unsigned long flags);
void MaxiZoom_PreviewHandle(MultiDisplay* d, double x, double y, double size, unsigned long flags);
// angle in radians.
void MaxiZoom_PreviewEllipse(MultiDisplay* d, double cx, double cy, double rx, double ry, double angle,
                             unsigned long flags);
void MaxiZoom_PreviewText(MultiDisplay* d, double x, double y, char const* text, unsigned long flags);
// One pixel of a preview segment; data is the segment's line context.
void LinePrevPixel(int x, int y, void* data);
// One clipped display-space segment.
void DrawPrevZoom(double x0, double y0, double x1, double y1, void* data);
// The phase of the marching ants: they move a pixel each hundredth of a
// second, the phase taken from the clock at each timer pass.
extern int sgPrevPos;
void GereGhostLinePosition();
// Asks for a timer pass when the ants are next to be drawn moved (a tool that
// shows them, while it does: platform/waketime.h).
void WakeForGhostLine();

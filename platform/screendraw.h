// Drawing on the main window: block copies (stretched or not) into the back
// buffer, rectangle fills, lines and outlines, reading a pixel back. Window
// coordinates are those of the content area. Main thread only.
#pragma once

#include "core/pixel.h"

struct HScreen;
struct RGBABlock;

// Copies w x h pixels from (sx, sy) of src to (dx, dy) of the window, cut to
// the window (the source rectangle is not cut: it must lie inside src).
void HClipBlockScreen(RGBABlock* src, int sx, int sy, HScreen* screen, int dx, int dy, int w, int h);
// Nearest-pixel stretch of the source rectangle into (dx, dy, dw, dh) of the window.
void HStretchBlockScreen(RGBABlock const* src, int sx, int sy, int sw, int sh, HScreen* screen, int dx, int dy,
                         int dw, int dh);
// Fills the rectangle between two corners (both included, any order) with the
// record's fill colour, made opaque; 0 when something was drawn, 1 when not.
int HRectFill(HScreen* screen, int x1, int y1, int x2, int y2);
// A one-pixel line in the colour, made opaque; answers 0.
int HDrawLine(HScreen* screen, int x1, int y1, int x2, int y2, Pixel colour);
// The back buffer's pixel at (x, y) with alpha 255; 0 outside.
Pixel HGetPixelScreen(HScreen* screen, int x, int y);
// A white one-pixel outline with corners (x1, y1) and (x2, y2) included.
void RectPrev(int x1, int y1, int x2, int y2);

// The pointer over the display windows: which display takes a window position
// and where that is in the project.
#pragma once

struct HReq;
struct MultiDisplay;

// Maps a window position into the current project through the display under it
// (px, py written when one takes it). Non-zero when a display took the point.
int MultiProject_PointerWrap(double x, double y, double* px, double* py);
// Whether the pointer was over a display at the last mapping.
int MultiProject_IsPointerOverDisplay();

// The hit test a display runs for its pointer-wrap callback: req is its window,
// (ox, oy, w, h) its drawing area inside req. When the point is taken (always
// for the draw display) the display becomes the contact display, x and y become
// relative to the drawing area and its pending refresh runs; answers 1. Else 0.
int Host_PointerWrap(MultiDisplay* display, HReq* req, double* x, double* y, int ox, int oy,
                     int w, int h);
// The drawing callback of a display of the current project: the display becomes
// the draw display, the pointer is snapped to the grid and the current drawing
// operation runs.
void Host_Draw(MultiDisplay* display);

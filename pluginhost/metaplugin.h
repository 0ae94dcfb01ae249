// The meta plug-in: a plug-in that takes the pointer on the canvas (code 328)
// in one of its input kinds and receives the drawn shapes as messages 1001 to
// 1008, until the meta function ends (message 1000).
#pragma once

#include <cstdint>

struct PIFilterInfo;

// Install word: bits 0-15 the kind (0 clicks, 1 freehand, 2 lines,
// 3 rectangles, 4 circles, 5 ellipses, 7 refreshes only), bit 16 the tool's
// pointer preview, bit 17 no interpolation of freehand strokes, bit 18 the
// screen refreshes as message 1007, bit 19 the keys as message 1008.
void InstallMetaPlugIn(PIFilterInfo* info, intptr_t word);
// Code 329: ends the meta function when the caller is the meta plug-in.
void CloseMetaPlugIn(PIFilterInfo* info);
// The meta plug-in, null when none.
PIFilterInfo* MetaPlugIn();
// The meta function's event and close callbacks.
int GereMetaPlugIn();
void PlugInMetaQuit();
// Sends freehand points along the quadratic curve from start to end, each
// part flat enough, as messages 1002 (positions in pixels).
void ReqMetaDrawPression(double sx, double sy, double cx, double cy, double ex, double ey, double startPressure,
                         double endPressure, double controlPressure);

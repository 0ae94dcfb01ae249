// The clock panel: an analogue clock redrawn once a second from the main
// loop's ticks, beeping at each full hour; its place, size and whether it is
// open are kept in the preference section "Clock".
#pragma once

#include "core/pixel.h"

struct HReq;
struct RGBABlock;

// Opens the panel, or brings the open one to the front: 1 when it opened it.
int OpenMultiClock();
// (Re)makes the face gadget for the current size and draws it.
void OpenButton();
// Redraws the face when the second has changed.
void UpdateClock();
int AIMsg(HReq* req, int message, void* data);
void LoadClockPrefs();
void SaveClockPrefs();

// The panel size a requested one gives (at least 32 x 32).
void ClockPanelSize(int width, int height, int* w, int* h);
// Draws the face for h:m:s over the background; every stroke is cut to the face.
void DrawClockFace(RGBABlock* face, int h, int m, int s, Pixel background);
// The span callback of the strokes: coverage of count pixels from (x, y) in the
// current colour, cut to the face.
void ColorDraw(int x, int y, int count, unsigned char* coverage, void* user);

// The coordinates panel: the colour under the pointer, its position in image
// pixels, the locked axes, two measurements of the shape being drawn and a
// magnified view around the pointer. One panel for the program.
#pragma once

#include "core/pixel.h"

struct HReq;
struct RGBABlock;

void OpenMenuCoord();
void CloseCoord();
int AICoordMsg(HReq* req, int message, void* data);
bool CoordPanelIsOpen();

// Asks for a redraw at the next UpdateCoordButton.
void ClearRedrawCoordFlag();
// Draws the panel for (x, y) when asked to, or always with a given colour.
void UpdateCoordButton(double x, double y, int withColour, Pixel colour);
// Draws colour, position and magnifier for (x, y); withColour: show colour
// instead of the displayed pixel.
void DrawCoordButton(double x, double y, int withColour, Pixel colour);

// Lock highlights (bit 2 the X label, bit 1 the Y label) and the measurement
// rows: none, length and angle, width and height, the two radii.
void LockCoordButton(int flags);
void LockCoordButtonAngleSize(int flags, double angle, int size);
void LockCoordButtonWidthHeight(int flags, int w, int h);
void LockCoordButtonAB(int flags, int a, int b);

// The displayed pixels of the image rectangle (x, y, w, h) into dst at its
// top-left corner; where the rectangle leaves the image the panel background.
void GetDisplay(RGBABlock* dst, int x, int y, int w, int h);

void LoadCoordPrefs();
void SaveCoordPrefs();

// What the panel shows now, for the tests: the value texts of rows 0 to 6
// (empty when blank) and the lock highlights.
char const* CoordRowText(int row);
int CoordLockFlags();

// The wrap shape mode: the image (or the selection) warped in perspective onto
// a free quadrilateral whose corners, or whose two vanishing points, the user
// drags (second button scales about the centre, a qualifier key or a press off
// the handles moves it all); the outline shows the vanishing points and the
// horizon; previewed at each release and applied by the wrap brush over the
// image range on Enter in one undo step, only while the quadrilateral is
// convex. Its initialisation function is declared with the other shape modes
// (tools/shapemodes.h).
#pragma once

#include "core/point2d.h"
#include "tools/transformparams.h"

// Copies the record into the mode, then its outline and preview follow (only
// stored before the mode was first selected).
void WrapShapeSetParam(WrapParams* params);

// Derives the vanishing flags and points and the horizon, clipped to the box
// [xMin, xMax] x [yMin, yMax], from the corners. A parallelogram leaves the
// points as they were, with no flag and no horizon.
void HorizonEx(WrapParams* params, int yMin, int yMax, int xMin, int xMax);
// Moves vanishing point which (0 first, 1 second) by delta by sliding corners
// a and b along the rays from their fixed partners; other values do nothing.
void MoveVanishingPoint(WrapParams* params, int which, int a, int b, cPoint2D delta);
double Dist(cPoint2D a, cPoint2D b);
// Scales the corners about the centre by 1 + 0.005 x motion; nothing when
// that factor is below 0.001.
void WrapScale(WrapParams* params, cPoint2D centre, double motion);
// Moves the grabbed handle (1 to 4 a corner, 5 and 6 a vanishing point, 0 all
// corners) by delta.
void WrapMoveHandle(WrapParams* params, int handle, cPoint2D delta);
// 1 when the corners make a convex quadrilateral.
int WrapConvex(WrapParams const& params);

// For the tests: the mode's record, state, grabbed handle and convex flag.
WrapParams const& WrapModeParams();
int WrapModeState();
int WrapModeHandle();

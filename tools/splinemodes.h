// The free spline mode and the three-point spline mode. Their initialisation
// functions are declared with the other shape modes (tools/shapemodes.h).
//
// A free spline is an FShape of spline points: each holds its position, the
// out-tangent (outDx, outDy) towards the next point and the in-tangent (inDx,
// inDy) towards the previous one. The segment P -> Q is two quadratic pieces:
// P, control P + out / 2, joint J; then J, control Q + in / 2, Q, with J the
// midpoint of the two controls. A closed spline's closing segment comes first.
#pragma once

struct FShape;
struct NewFoncDraw;
struct cPointDevice;

// Hit test of the free spline mode: 0 nothing, 1 a point (now current), 2 or 3
// the current point's out- or in-tangent handle.
int findpoint(NewFoncDraw* mode, cPointDevice* sample);
// Whether (px, py) lies on the quadratic piece from (sx, sy) pulled towards
// (cx, cy) to (ex, ey), within 8 display pixels.
bool PointOnSpline(double cx, double cy, double ex, double ey, double px, double py, double sx, double sy);
// Finds the segment under the sample; 1 when found (and, unless testOnly, a
// point is inserted there and becomes current).
int InsertPoint(NewFoncDraw* mode, cPointDevice* sample, int testOnly);
// Appends the quadratic piece a, c, e to the shape as device points, split until
// flat; a itself first when first is set.
void ShapeSpline16(FShape* shape, cPointDevice* a, cPointDevice* c, cPointDevice* e, int first);

// For the tests: the free spline's state (-1 applied, 0 idle, 1 dragging, 2 to
// 4 the vector) and spline, and the three-point mode's state.
int SplineModeState();
FShape const* SplineModeShape();
int Spline3ModeState();

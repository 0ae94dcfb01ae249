// Curves of glyph outlines flattened into straight segments.
//
// A curve is flat enough when its control points lie within about a quarter of a
// unit of the chord: max(|dx|, |dy|) of the chord >= 4 |cross| for each control
// point, cross being the cross product of (control - start) and the chord.
// Otherwise it is split in the middle and each half flattened in turn. Only the
// segments' end points come out; the start is the caller's current point.
#pragma once

using FlattenLineFunc = void (*)(void* context, double x, double y);

// Quadratic curve from (ax, ay) through control (cx, cy) to (ex, ey).
void Bezier2(double ax, double ay, double cx, double cy, double ex, double ey,
             FlattenLineFunc line, void* context);
// Cubic curve with controls (c1x, c1y) and (c2x, c2y).
void Bezier3(double ax, double ay, double c1x, double c1y, double c2x, double c2y, double ex,
             double ey, FlattenLineFunc line, void* context);

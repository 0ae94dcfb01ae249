// The circle through three points, with y distances scaled by the pixel
// aspect so that the circle is round on screen.
#pragma once

// 1 with the centre (cx, cy) in image pixels and the radius in x units; 0
// when the points lie on one line (the centre is left, *r is 20000). Two
// equal points give the circle on the segment to the third.
int CircleCenterAspect(double x1, double y1, double x2, double y2, double x3, double y3, double aspect, double* cx,
                       double* cy, double* r);
// The same with the current project's pixel aspect.
int circle_center(double x1, double y1, double x2, double y2, double x3, double y3, double* cx, double* cy,
                  double* r);
// The current project's pixel aspect (1 without a project).
double CurrentPixelAspect();

// The direction of a vector.
#pragma once

// The angle of (x, y) in radians, from 0 up to 2π; a vertical vector gives 3π/2
// when y is below 0 and π/2 otherwise (also for the null vector).
double CalcAngle(double x, double y);

// The perspective that the motion path and the tripod share: a point's depth
// scales it toward the centre of the current project, by a viewing distance
// held in a double parameter.
#pragma once

#include "core/point2d.h"
#include "core/point3d.h"

namespace nFilterStack {

class cParameter;

// The viewing distance; 0 (no perspective) for null, a parameter that is
// not a double, or a value that is not finite.
double PerspectiveDistance(cParameter* distance);
// p scaled by f / (f + z) about the project centre; (x, y) without perspective.
cPoint2D PerspectiveView(cParameter* distance, cPoint3D const& p);
// The current project's width and height; (0, 0) without a project.
cPoint2D ProjectSize();

} // namespace nFilterStack

// Reading and moving the x and y of a 2D or 3D point parameter, as every
// handle on a point does.
#pragma once

#include "core/point2d.h"

namespace nFilterStack {

class cParameter;

// The parameter's x and y; false (p untouched) when it is not a point parameter.
bool MetaPointOf(cParameter const* point, cPoint2D& p);
// The parameter's x and y; (0, 0) when it is not a point parameter.
cPoint2D MetaPointOr0(cParameter const* point);
// The value of an angle or a real parameter; 0 for any other.
double MetaNumberOr0(cParameter const* number);
// Sets an angle or a real parameter through its value setter; others stay.
void MetaSetNumber(cParameter* number, double value);
// Adds delta to x and y through the value setter; depth and the rest stay.
void MetaMovePoint(cParameter* point, cPoint2D const& delta);

} // namespace nFilterStack

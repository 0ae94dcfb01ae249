// The centre of the current project, where the blurs place their points;
// (0, 0) without a current project.
#pragma once

#include "filterstack/parameterpoint.h"

namespace nFilterStack {

cPathPoint2D CurrentProjectCentre();

} // namespace nFilterStack

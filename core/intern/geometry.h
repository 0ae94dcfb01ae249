// The geometry types: points, lines, 3x3 matrices and the 2D context, 4x4 matrices.
#pragma once

#include "core/context2d.h"
#include "core/line2d.h"
#include "core/matrix33.h"
#include "core/matrix44d.h"
#include "core/point2d.h"
#include "core/point3d.h"
#include "core/point3h.h"

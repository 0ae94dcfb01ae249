// Settings of the shape modes: the pantograph offset and the ellipse kind.
#pragma once

#include "blend/kernels_colour.h" // PantoX, PantoY: the pantograph offset
// 0 ellipse, 1 three-point circle; any other value is taken as 0.
extern int CircleMode;

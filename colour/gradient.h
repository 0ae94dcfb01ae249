// The current gradient as the colour side hands it to the tools, and the
// colour panels that follow the pens.
//
// Stand-in: until the colour picker exists there is no picker panel to redraw.
#pragma once

#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradientlist.h"
#include "core/pixel.h"

inline void UpdateColorPickerColor() {}

// The current gradient as the colour side hands it to the tools, and the
// colour panels that follow the pens.
#pragma once

#include "colour/colourpicker.h"
#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradientlist.h"
#include "core/pixel.h"

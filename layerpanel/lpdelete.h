// Deleting images from the layer panel: the selected images or the current one,
// of the current layer or of every layer of the project.
#pragma once

#include "layerpanel/lpimagecommands.h"

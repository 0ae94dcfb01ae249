// Adding and deleting images of the current layer.
#pragma once

#include "layerpanel/lpimagecommands.h"

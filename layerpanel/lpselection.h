// The layer panel's selection of layers and images.
#pragma once

#include "layerpanel/lpstate.h"

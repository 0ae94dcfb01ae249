// The layer panel's part in changing the current layer and image.
#pragma once

#include "layerpanel/lpcurrent.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"

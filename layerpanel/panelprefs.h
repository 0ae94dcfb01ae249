// Preferences of the layer panel and the project settings, read at start-up and written at shut-down.
#pragma once

#include "layerpanel/lpprefs.h"
#include "layerpanel/newproject.h"
#include "layerpanel/previewset.h"

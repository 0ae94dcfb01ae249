// Preferences of the tool panels, read at start-up and written at shut-down:
// the main tool panel, the coordinates panel, the shape settings panel and
// the tool settings panel (which also saves the tools).
#pragma once

#include "tools/coordpanel.h"
#include "tools/mainpanel.h"
#include "tools/shapesettings.h"
#include "tools/toolsettings.h"

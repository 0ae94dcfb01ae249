// Preferences of the canvas display's panels, read at start-up and written at shut-down.
#pragma once

#include "display/displaylutprefs.h"
#include "display/displayprefs.h"
#include "display/grid.h"
#include "display/guides.h"
#include "display/lighttable.h"
#include "display/navpanel.h"

// Stand-in: until the display options panel exists its settings are neither
// read nor written: it keeps its defaults.
inline void LoadDisplayOptionsPrefs() {}
inline void SaveDisplayOptionsPrefs() {}

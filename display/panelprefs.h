// Preferences of the canvas display's panels, read at start-up and written at shut-down.
#pragma once

#include "display/displaylutprefs.h"
#include "display/displayprefs.h"
#include "display/lighttable.h"
#include "display/navpanel.h"

// Stand-in: until the grid, guides and display options panels exist their
// settings are neither read nor written: each keeps its defaults.
inline void LoadGridPrefs() {}
inline void LoadGuidesPrefs() {}
inline void LoadDisplayOptionsPrefs() {}
inline void SaveGridPrefs() {}
inline void SaveGuidesPrefs() {}
inline void SaveDisplayOptionsPrefs() {}

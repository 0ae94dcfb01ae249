// Preferences of the canvas display's panels, read at start-up and written at shut-down.
#pragma once

#include "display/displaylutprefs.h"
#include "display/displayprefs.h"
#include "display/lighttable.h"

// Stand-in: until the grid, guides, navigator and display options panels exist their
// settings are neither read nor written: each keeps its defaults.
inline void LoadGridPrefs() {}
inline void LoadGuidesPrefs() {}
inline void LoadNavPrefs() {}
inline void LoadDisplayOptionsPrefs() {}
inline void SaveGridPrefs() {}
inline void SaveGuidesPrefs() {}
inline void SaveNavPrefs() {}
inline void SaveDisplayOptionsPrefs() {}

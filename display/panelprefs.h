// Preferences of the canvas display's panels, read at start-up and written at shut-down.
//
// Stand-in: until the other panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

#include "display/displaylutprefs.h"
#include "display/lighttable.h"

inline void LoadDisplayPrefs() {}
inline void LoadGridPrefs() {}
inline void LoadGuidesPrefs() {}
inline void LoadNavPrefs() {}
inline void LoadDisplayOptionsPrefs() {}
inline void SaveDisplayPrefs() {}
inline void SaveGridPrefs() {}
inline void SaveGuidesPrefs() {}
inline void SaveNavPrefs() {}
inline void SaveDisplayOptionsPrefs() {}

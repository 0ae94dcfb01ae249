// Preferences of the custom brush, text and paper panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

#include "tools/custombrush/texthistory.h"
#include "tools/custombrush/textpanel.h"

inline void LoadPapierPrefs() {}
inline void LoadCustomBrushEditPrefs() {}
inline void SavePapierPrefs() {}
inline void SaveCustomBrushEditPrefs() {}

// Preferences of the custom brush, text and paper panels, read at start-up and written at shut-down.
//
// Stand-in: until the custom brush edit panel exists its settings are neither read nor written.
#pragma once

#include "tools/custombrush/paper.h"
#include "tools/custombrush/texthistory.h"
#include "tools/custombrush/textpanel.h"

inline void LoadCustomBrushEditPrefs() {}
inline void SaveCustomBrushEditPrefs() {}

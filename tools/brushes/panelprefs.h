// Preferences of the brush panels and the colour history, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

#include "tools/brushes/colorhisto.h"
#include "tools/brushes/connectionsettings.h"

inline void LoadOpacityEditPrefs() {}
inline void SaveOpacityEditPrefs() {}

// Preferences of the layer panel and the project settings, read at start-up and written at shut-down.
//
// Stand-in: until the new-project panel exists its settings are neither read nor written: it keeps
// its defaults.
#pragma once

#include "layerpanel/lpprefs.h"
#include "layerpanel/previewset.h"

inline void LoadNewProjectPrefs() {}
inline void SaveNewProjectPrefs() {}

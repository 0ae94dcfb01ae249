// Preferences of the layer panel and the project settings, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

#include "layerpanel/previewset.h"

inline void LoadNewProjectPrefs() {}
inline void LoadLayerPrefs() {}
inline void LoadLayerPanelPrefs() {}
inline void SaveNewProjectPrefs() {}
inline void SaveLayerPrefs() {}
inline void SaveLayerPanelPrefs() {}

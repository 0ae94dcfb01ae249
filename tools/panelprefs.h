// Preferences of the tool panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults (the tools are still saved).
#pragma once

#include "tools/tooltype.h"

inline void LoadMainPanelPrefs() {}
inline void LoadCoordPrefs() {}
inline void LoadShapeSettingsPrefs() {}
inline void LoadToolsPrefs() {}
inline void SaveMainPanelPrefs() {}
inline void SaveCoordPrefs() {}
inline void SaveShapeSettingsPrefs() {}
// The tools themselves are saved with the tool settings panel's preferences.
inline void SaveToolsPrefs()
{
    SaveAllTools();
}

// Preferences of the tool panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadMainPanelPrefs() {}
inline void LoadCoordPrefs() {}
inline void LoadShapeSettingsPrefs() {}
inline void LoadToolsPrefs() {}
inline void SaveMainPanelPrefs() {}
inline void SaveCoordPrefs() {}
inline void SaveShapeSettingsPrefs() {}
inline void SaveToolsPrefs() {}

// Preferences of the tool panels, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadMainPanelPrefs() {}
inline void LoadCoordPrefs() {}
inline void LoadShapeSettingsPrefs() {}
inline void LoadToolsPrefs() {}

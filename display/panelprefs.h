// Preferences of the canvas display's panels, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadDisplayPrefs() {}
inline void LoadDisplayLut() {}
inline void LoadGridPrefs() {}
inline void LoadGuidesPrefs() {}
inline void LoadNavPrefs() {}
inline void LoadDisplayOptionsPrefs() {}
inline void LoadLightTablePrefs() {}

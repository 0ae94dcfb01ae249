// Preferences of the canvas display's panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadDisplayPrefs() {}
inline void LoadDisplayLut() {}
inline void LoadGridPrefs() {}
inline void LoadGuidesPrefs() {}
inline void LoadNavPrefs() {}
inline void LoadDisplayOptionsPrefs() {}
inline void LoadLightTablePrefs() {}
inline void SaveDisplayPrefs() {}
inline void SaveDisplayLut() {}
inline void SaveGridPrefs() {}
inline void SaveGuidesPrefs() {}
inline void SaveNavPrefs() {}
inline void SaveDisplayOptionsPrefs() {}
inline void SaveLightTablePrefs() {}

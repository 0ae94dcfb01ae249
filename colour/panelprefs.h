// Preferences of the colour, curve and gradient panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadProfEditPrefs() {}
inline void LoadGradPrefs() {}
inline void SaveProfEditPrefs() {}
inline void SaveGradPrefs() {}

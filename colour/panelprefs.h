// Preferences of the colour, curve and gradient panels, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadColorPickerPrefs() {}
inline void LoadProfEditPrefs() {}
inline void LoadGradPrefs() {}

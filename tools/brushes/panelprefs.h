// Preferences of the brush panels and the colour history, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadColorHisto() {}
inline void LoadConnectionSettingsPrefs() {}
inline void LoadOpacityEditPrefs() {}

// Preferences of the fix-motion filter, read at start-up and written at shut-down.
//
// Stand-in: until this panel exists its settings are neither read nor written: the panel keeps
// its defaults.
#pragma once

inline void LoadFixMotionPrefs() {}
inline void SaveFixMotionPrefs() {}

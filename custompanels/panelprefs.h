// The custom panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadMenuAnimator() {}
inline void SaveMenuAnimator() {}

// Preferences of the shell's own panels (keyboard, menus, main bar, clock,
// file history), read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

#include "app/filehisto.h"
#include "app/mainmenu.h"

inline void LoadKeyboardPrefs() {}
inline void LoadMainMenuBarPrefs() {}
inline void LoadClockPrefs() {}
inline void SaveKeyboardPrefs() {}
inline void SaveMainMenuBarPrefs() {}
inline void SaveClockPrefs() {}

// Preferences of the shell's own panels (menus, clock, file history), read at
// start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

#include "app/filehisto.h"
#include "app/mainmenu.h"

inline void LoadClockPrefs() {}
inline void SaveClockPrefs() {}

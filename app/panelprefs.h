// Preferences of the shell's own panels (keyboard, menus, main bar, clock,
// file history), read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadKeyboardPrefs() {}
inline void LoadMainMenuPrefs() {}
inline void LoadMainMenuBarPrefs() {}
inline void LoadClockPrefs() {}
inline void FileHistoInit() {}

// Preferences of the effect stack panel, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

namespace nFilterStack {
inline void LoadStackPrefs() {}
inline void SaveStackPrefs() {}
// Deletes the current stack panel and its stack (exit).
inline void DeleteCurrentStackGUI() {}
} // namespace nFilterStack

// Preferences of the script panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadQuorvelPrefs() {}
inline void LoadEditQuorvelPrefs() {}
inline void SaveQuorvelPrefs() {}
inline void SaveEditQuorvelPrefs() {}

// Preferences of the image file formats, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadAlphaModePrefs() {}
inline void LoadDiskPrefs() {}
inline void SaveAlphaModePrefs() {}
inline void SaveDiskPrefs() {}

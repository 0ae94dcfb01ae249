// Preferences of the keyframe, path and tracking panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadGlobalFiltersPrefs() {}
inline void LoadPathManagerPrefs() {}
inline void LoadStrokeRecorderPrefs() {}
inline void LoadPixelTrackerPrefs() {}
inline void SaveGlobalFiltersPrefs() {}
inline void SavePathManagerPrefs() {}
inline void SaveStrokeRecorderPrefs() {}
inline void SavePixelTrackerPrefs() {}

// Preferences of the keyframe, path and tracking panels, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadGlobalFiltersPrefs() {}
inline void LoadPathManagerPrefs() {}
inline void LoadStrokeRecorderPrefs() {}
inline void LoadPixelTrackerPrefs() {}

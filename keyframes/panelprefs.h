// Preferences of the keyframe, path and tracking panels, read at start-up and
// written at shut-down (section "GlobalFilters": the keyframed panels' place
// and the folders of their file browsers).
#pragma once

void LoadGlobalFiltersPrefs();
void SaveGlobalFiltersPrefs();

// Stand-in: until the path manager, stroke recorder and pixel tracker panels
// exist their settings are neither read nor written: every panel keeps its defaults.
inline void LoadPathManagerPrefs() {}
inline void LoadStrokeRecorderPrefs() {}
inline void LoadPixelTrackerPrefs() {}
inline void SavePathManagerPrefs() {}
inline void SaveStrokeRecorderPrefs() {}
inline void SavePixelTrackerPrefs() {}

// Preferences of the layer panel and the project settings, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadNewProjectPrefs() {}
inline void LoadPreviewSetPrefs() {}
inline void LoadLayerPrefs() {}
inline void LoadLayerPanelPrefs() {}

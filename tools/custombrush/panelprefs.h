// Preferences of the custom brush, text and paper panels, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadBiggerTextPrefs() {}
inline void LoadPapierPrefs() {}
inline void LoadCustomBrushEditPrefs() {}
inline void TextHistoInit() {}

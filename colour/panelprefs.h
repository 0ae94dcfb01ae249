// Preferences of the colour, curve and gradient panels, read at start-up and written at shut-down.
//
// Stand-in: until the colour picker exists its settings are neither read nor written: it keeps
// its defaults.
#pragma once

#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradientlist.h"

inline void LoadColorPickerPrefs() {}
inline void SaveColorPickerPrefs() {}

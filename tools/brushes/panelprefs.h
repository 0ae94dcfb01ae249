// Preferences of the brush panels and the colour history, read at start-up and written at shut-down.
//
// Stand-in: until the colour history exists it is neither read nor written.
#pragma once

#include "tools/brushes/connectionsettings.h"
#include "tools/brushes/opacitymappingeditor.h"

inline void LoadColorHisto() {}
inline void SaveColorHisto() {}

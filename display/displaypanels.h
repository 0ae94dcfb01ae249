// The canvas display's panels: navigator, light table, grid, guides and display
// options.
//
// Stand-in: until the light table and display options panels exist neither
// opens, so neither has to close.
#pragma once

#include "display/gridpanels.h"
#include "display/navpanel.h"

inline void LightTableOpenUI() {}
inline void LightTableCloseUI() {}
inline void OpenDisplayPanel() {}
inline void CloseDisplayPanel() {}

// The canvas display's panels: navigator, light table, grid, guides and display
// options.
//
// Stand-in: until the light table panel exists it does not open, so it does
// not have to close.
#pragma once

#include "display/gridpanels.h"
#include "display/navpanel.h"
#include "display/overlaytoggles.h"

inline void LightTableOpenUI() {}
inline void LightTableCloseUI() {}

// The canvas display's panels: navigator, light table, grid, guides and display
// options.
//
// Stand-in: until the light table, grid, guides and display options panels
// exist none of them opens, so none has to close.
#pragma once

#include "display/navpanel.h"

inline void LightTableOpenUI() {}
inline void LightTableCloseUI() {}
inline void OpenMenuGrid() {}
inline void CloseMenuGrid() {}
inline void OpenMenuGuides() {}
inline void CloseMenuGuides() {}
inline void OpenDisplayPanel() {}
inline void CloseDisplayPanel() {}

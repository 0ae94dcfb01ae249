// The canvas display's panels: navigator, light table, grid, guides and display
// options.
//
// Stand-in: until these panels exist none opens, so none has to close.
#pragma once

inline void OpenNav() {}
inline void CloseNav() {}
inline void LightTableOpenUI() {}
inline void LightTableCloseUI() {}
inline void OpenMenuGrid() {}
inline void CloseMenuGrid() {}
inline void OpenMenuGuides() {}
inline void CloseMenuGuides() {}
inline void OpenDisplayPanel() {}
inline void CloseDisplayPanel() {}

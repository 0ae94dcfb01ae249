// The main tool panel.
//
// Stand-in: until the panel exists nothing opens and no shape button is shown
// or hidden.
#pragma once

inline void OpenMainPanel() {}
// Hide and show the selected shape button while a meta function runs.
inline void Shape_HideSelected() {}
inline void Shape_ShowSelected() {}

// The colour picker panel.
//
// Stand-in: until the panel exists it never opens.
#pragma once

inline void OpenMenuColorPicker() {}
inline void CloseMenuColorPicker() {}

// The main menu bar.
//
// Stand-in: until the menu bar exists nothing opens; closing it has no state to save.
#pragma once

inline void OpenMultiMainMenu() {}
inline void CloseMultiMainMenu() {}

// The main menu bar.
//
// Until the menu bar exists nothing opens; closing it has no state to save.
#pragma once

inline void OpenMultiMainMenu() {}
inline void CloseMultiMainMenu() {}

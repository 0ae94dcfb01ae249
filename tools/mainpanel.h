// The main tool panel.
//
// Stand-in: until the panel exists nothing opens.
#pragma once

inline void OpenMainPanel() {}

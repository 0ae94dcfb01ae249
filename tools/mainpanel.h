// The main tool panel.
//
// Until the panel exists nothing opens.
#pragma once

inline void OpenMainPanel() {}

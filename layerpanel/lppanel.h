// The layer panel itself and its display switches.
//
// Stand-in: until the panel's layout exists it never opens and nothing is drawn.
#pragma once

#include "layerpanel/lplayout.h"
#include "layerpanel/lpview.h"
#include "layerpanel/timecodemode.h"

inline void LPOpenLayerPanel() {}
inline void LPCloseLayerPanel() {}

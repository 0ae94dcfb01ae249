// The layer panel itself and its display switches.
//
// Stand-in: until the panel's layout exists it never opens and its zoom switches change nothing.
#pragma once

#include "layerpanel/lpview.h"
#include "layerpanel/timecodemode.h"

inline void LPOpenLayerPanel() {}
inline void LPCloseLayerPanel() {}
inline void ToggleTimeLineRatioIn() {}
inline void ToggleTimeLineRatioOut() {}

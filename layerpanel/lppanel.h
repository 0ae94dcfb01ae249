// The layer panel itself and its display switches.
//
// Stand-in: until the layer panel exists it never opens and its switches change nothing.
#pragma once

inline void LPOpenLayerPanel() {}
inline void LPCloseLayerPanel() {}
inline void ToggleTimeLineRatioIn() {}
inline void ToggleTimeLineRatioOut() {}
inline void ToggleTimeLineImageTimeCode() {}
// The current layer's onion skin; the project's background mode.
inline void TogglePelureMode() {}
inline void ToggleBGMode() {}

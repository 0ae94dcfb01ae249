// The grid and the guides: on, shown, snapped to, and guides placed on the canvas.
//
// Stand-in: until the grid and the guides exist they stay off: nothing toggles
// and no guide is placed.
#pragma once

// Not 0 while the grid (the guides) is on.
inline int SnapGrid = 0;
inline int SnapGuides = 0;

inline void ToggleGrid() {}
inline void ToggleSnapGrid() {}
inline void ToggleShowGrid() {}
inline void ToggleGuides() {}
inline void ToggleSnapGuides() {}
inline void ToggleShowGuides() {}
inline void AddGuidesOnScreen() {}
inline void RemGuidesOnScreen() {}

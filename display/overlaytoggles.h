// What the display windows show over the page: safe area, stencil, selection,
// paper and the animator's charts and disk.
//
// Stand-in: until display windows exist there is nothing to show or hide.
#pragma once

inline void ToggleSafeArea() {}
inline void ToggleDisplayStencil() {}
inline void ToggleDisplaySelection() {}
inline void ToggleDisplayPaper() {}
inline void ToggleAnimatorCharts() {}
inline void ToggleAnimatorDisk() {}

// What the display windows draw over the picture, as the display toggles set it.
#pragma once

// Non-zero while shown.
inline int ShowGrid = 0;
inline int ShowGuides = 0;
inline int ShowSelection = 1;
inline int ShowSafeArea = 0;
inline int ShowAnimatorCharts = 0;
// Bit 0: the user's option; bit 1: a rotation of the view is under way.
inline int ShowAnimatorDisk = 0;

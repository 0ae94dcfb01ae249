// What the display windows draw over the picture, as the display toggles set
// it, and the colours and frames of those overlays.
#pragma once

#include "core/pixel.h"

// Non-zero while shown.
inline int ShowGrid = 0;
inline int ShowGuides = 0;
inline int ShowSelection = 1;
inline int ShowSafeArea = 0;
inline int ShowAnimatorCharts = 0;
// Bit 0: the user's option; bit 1: a rotation of the view is under way.
inline int ShowAnimatorDisk = 0;

// Colours (premultiplied) of the grid, the guides and the frames.
inline Pixel GridColor = nPixel::Make(128, 128, 0, 0);
inline Pixel GuidesColor = nPixel::Make(255, 0, 0, 0);
inline Pixel SafeAreaColor = 0;
inline Pixel AnimChartsColor = nPixel::Make(128, 128, 0, 0);
inline Pixel AnimDiskColor = nPixel::Make(128, 128, 0, 0);
// The two safe-area frames, as fractions of the page inside its edges.
inline double SAOutBorder = 0.05;
inline double SAInBorder = 0.1;

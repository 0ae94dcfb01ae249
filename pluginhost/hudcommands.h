// Plug-ins on the overlay of the display windows (code 1688) and picking a
// colour from the screen (code 1698).
#pragma once

#include <cstdint>

struct PIFilter;

// Sub-code in word 0: 0 redraw, 1 line, 2 spline, 3 text, 4 handle, 5 image;
// coordinates are 32-bit floats in the words' low halves. 1, 0 for another
// sub-code or a missing text or image.
intptr_t GereCB_HudCMD(PIFilter* filter, intptr_t* block);
// Word 0 points at the Pixel that takes the picked colour; the plug-in is
// told each colour under the pointer (message 310). The picker's result.
intptr_t GereCB_PickColor(PIFilter* filter, intptr_t* block);

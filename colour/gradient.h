// The current gradient as the colour side hands it to the tools, and the
// colour panels that follow the pens.
//
// Stand-in: until the gradients and colour panels exist there is no current
// gradient (every word is 0) and no panel to redraw.
#pragma once

#include "core/pixel.h"

inline const Pixel* GetColorGradient() { return nullptr; }
inline const Pixel* GetFullGradient() { return nullptr; }
inline int GetColorGradientNoise() { return 0; }
inline int GetColorGradientDithering() { return 0; }
inline void GradientAllPanelsABColorChange() {}
inline void UpdateColorPickerColor() {}
// Closes the profile (curve) editor when it is open.
inline void CloseEditProfile() {}
// Opens the popup list of gradients and makes the chosen one current.
inline void ChooseGradient() {}

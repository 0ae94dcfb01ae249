// Preferences of the convolution and fix-motion filters, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadConvolutionPrefs() {}
inline void LoadFixMotionPrefs() {}

// Preferences of the convolution and fix-motion filters, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

inline void LoadConvolutionPrefs() {}
inline void LoadFixMotionPrefs() {}
inline void SaveConvolutionPrefs() {}
inline void SaveFixMotionPrefs() {}

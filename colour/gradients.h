// The gradient list and its editor.
//
// Stand-in: until gradients exist there is no list to step through, load, save,
// invert or sample, and no editor opens.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"

inline void NextGradient() {}
inline void PrevGradient() {}
inline void LoadGradientFile() {}
inline void SaveGradientFile() {}
inline void DefaultGradient() {}
inline void InvertGradient() {}
inline void OpenEditGrad() {}
inline void CloseEditGrad() {}

// The gradients of the list by index: their number and names.
inline int GradientCount() { return 0; }
inline cWString GradientName(int) { return cWString(); }
// Samples gradient index at count evenly spaced positions from 0 to 1 into out;
// false when there is no such gradient.
inline bool SampleGradient(int, Pixel*, int) { return false; }

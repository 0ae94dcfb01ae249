// The gradient list and its editor.
//
// Stand-in: until gradients exist there is no list to step through, load, save
// or invert, and no editor opens.
#pragma once

inline void NextGradient() {}
inline void PrevGradient() {}
inline void LoadGradientFile() {}
inline void SaveGradientFile() {}
inline void DefaultGradient() {}
inline void InvertGradient() {}
inline void OpenEditGrad() {}
inline void CloseEditGrad() {}

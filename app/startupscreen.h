// The start-up screen: the logo and the progress lines of start-up.
//
// Stand-in: until the start-up screen exists nothing is shown.
#pragma once

inline void StartupScreen_Open() {}
// Adds a progress line.
inline void StartupScreen_Print(char const* text)
{
    (void)text;
}
inline void StartupScreen_Close() {}

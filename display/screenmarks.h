// Marks drawn straight onto the screen over the display windows.
//
// Stand-in: until the screen primitives of the display windows exist no mark is
// drawn or removed.
#pragma once

// Draws the inverted cross mark at an image position.
inline void HXEorScreen(int x, int y) { (void)x, (void)y; }
// Removes it.
inline void HXRefreshScreen(int x, int y) { (void)x, (void)y; }

// The grid panel.
//
// Stand-in: until the grid panel exists there is nothing to show.
#pragma once

// Writes the grid size and origin into the grid panel.
inline void RedrawGridSize() {}

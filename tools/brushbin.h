// The tool bin.
//
// Stand-in: until the tool bin exists there is nothing to redraw.
#pragma once

inline void RedrawBrushBin() {}

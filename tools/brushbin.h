// The tool bin.
//
// Until the tool bin exists there is nothing to redraw.
#pragma once

inline void RedrawBrushBin() {}

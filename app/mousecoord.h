// The pointer position in project coordinates.
//
// Until the display windows map the pointer, there is nothing to recompute.
#pragma once

// Recomputes the pointer position after a display change.
inline void ReinitMouseCoord() {}

// Snapping a project point to the grid and the guides.
#pragma once

// Snaps (x, y) to the nearest grid line and guide while their snapping is on.
// Stand-in: the grid and the guides are not built yet: the point is left as it is.
void WrapGrid(double* x, double* y);

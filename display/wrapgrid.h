// Snapping a project point to the grid and the guides.
#pragma once

// While grid snapping is on, moves (x, y) to the nearest grid lines (a point
// half-way goes away from the line at the reduced origin); then, while guide
// snapping is on, to a guide within reach of the grid-snapped position.
void WrapGrid(double* x, double* y);

// Rows of a round structuring element: the cells (i, j) with
// i^2 + k * j^2 <= bound (in double precision) form, in each row j, the run
// -h .. h, since the left side grows with |i|.
#pragma once

// The largest i in 0 .. top with i^2 + k * j^2 <= bound; -1 when even i = 0 fails.
int ElementHalfWidth(double k, int j, double bound, int top);

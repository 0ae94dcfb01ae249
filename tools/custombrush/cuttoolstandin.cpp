// Stand-in: until the cut tool and the source optimisation exist, new brushes
// reset the tool's settings and are not optimised.
#include "tools/custombrush/brushimage.h"

int sgKeep = 0;
int sgOptimize = 0;

void CB_OptimizeSourceBrush() {}

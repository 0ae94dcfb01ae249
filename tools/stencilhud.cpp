#include "tools/stencilhud.h"

// Stand-in: no stencil selection exists yet, so there is no outline to draw.
void RefreshStencilHud(cHudContext*, int, int, int) {}

#include "display/gridhud.h"

// Stand-in: no grid or guide is defined yet, so there is nothing to draw.
void RefreshGridHud(cMultiProject*, cHudContext*) {}

#include "display/gridhud.h"

// No grid or guide is defined yet, so there is nothing to draw.
void RefreshGridHud(cMultiProject*, cHudContext*) {}

#include "project/puredraw.h"

// The panels and the display composite do not exist yet: nothing to redraw.
void PURedrawInterface(bool) {}

int PUGenerateDisplay(int)
{
    return 1;
}

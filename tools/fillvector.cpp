// Stand-in: until the fill tool exists no fill needs a vector and the default
// vector is kept here.
#include "tools/fillvector.h"

#include "raster/pointdevice.h"

namespace {
cPointDevice sgA, sgB;
}

int GetToolFillMode(ToolContext*, cPointDevice*)
{
    return 0;
}

void SetDefaultVector(cPointDevice* a, cPointDevice* b)
{
    if (a)
        sgA = *a;
    if (b)
        sgB = *b;
}

void GetDefaultVector(cPointDevice* a, cPointDevice* b)
{
    if (a)
        *a = sgA;
    if (b)
        *b = sgB;
}

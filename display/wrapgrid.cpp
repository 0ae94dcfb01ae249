#include "display/wrapgrid.h"

void WrapGrid(double*, double*)
{
}

#include "project/pointerwrap.h"

#include "display/multidisplay.h"
#include "project/multiproject.h"

int MultiProject_PointerWrap(double x, double y, double* px, double* py)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    for (MultiDisplay* d = project->mDisplays; d; d = d->mNext) {
        double mx = x, my = y;
        if (d->mPointerWrap && d->mPointerWrap(d, x, y, &mx, &my)) {
            *px = mx;
            *py = my;
            return 1;
        }
    }
    return 0;
}

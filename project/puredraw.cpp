#include "project/puredraw.h"

#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"

void PURedrawInterface(bool full)
{
    MultiProject_ImageChange(cMultiProject::Current());
    nProjectHooks::LPRedrawLayerChanged(full);
}

int PUGenerateDisplay(int refresh)
{
    const int r = nProjectHooks::DUGenerateDisplay();
    if (r && refresh)
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshDisplay();
    return r;
}

void PULayerChangeRedraw()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

#include "project/puredraw.h"

#include "display/generatedisplay.h"
#include "layerpanel/lpredraw.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

void PURedrawInterface(bool full)
{
    MultiProject_ImageChange(cMultiProject::Current());
    LPRedrawLayerChanged(full);
}

int PUGenerateDisplay(int refresh)
{
    const int r = DUGenerateDisplay();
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

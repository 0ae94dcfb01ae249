/*
 * Attaches a LayerPanelData to a project through its mPanelData pointer, hands it out with the
 * right type, and brings the panel up to date when a project becomes current.
 */
#include "layerpanel/paneldata.h"

#include "keyframes/filter16.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lppreview.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lprows.h"
#include "layerpanel/lpstate.h"
#include "project/multiproject.h"
#include "project/selection.h"

#include <new>

int LPAllocPanelData(cMultiProject* project)
{
    if (!project)
        return 0;
    LayerPanelData* data = new (std::nothrow) LayerPanelData();
    if (!data)
        return 0;
    // The old record goes only once the new one exists, so a failed allocation leaves the project
    // with what it had.
    LPFreePanelData(project);
    project->mPanelData = data;
    return 1;
}

void LPFreePanelData(cMultiProject* project)
{
    if (!project || !project->mPanelData)
        return;
    delete static_cast<LayerPanelData*>(project->mPanelData);
    project->mPanelData = nullptr;
}

LayerPanelData* LPPanelData(cMultiProject* project)
{
    if (!project)
        project = cMultiProject::Current();
    return project ? static_cast<LayerPanelData*>(project->mPanelData) : nullptr;
}

int LPSetPanelData(cMultiProject* project)
{
    nLayerPanel::cState& s = nLayerPanel::State();
    if (!s.req || !project)
        return 1;
    LPMakePreviewDisplay();
    LayerPanelData* data = LPPanelData(project);
    // The fit waits for an open panel: without s.req the function has already returned and fitted
    // stays 0, so a later call does it.
    if (data && !data->fitted) {
        FitRatioProject(s.req);
        data->fitted = 1;
    }
    if (!(s.selection && s.selection->mType == nLayerPanel::kSelNone))
        LPInitSelection(nLayerPanel::kSelNone);
    LPRefreshLayerNameLine();
    LPRedrawLayerChanged(false);
    if (data)
        data->keysPresent = Filter16_GetKeyList() ? 1 : 0;
    return 1;
}

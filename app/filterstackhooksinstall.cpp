#include "app/filterstackhooksinstall.h"

#include "app/paneltoggles.h"
#include "filterstack/filterstackhooks.h"
#include "layerpanel/lpstate.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectload.h"

void InstallFilterStackHooks()
{
    cFilterStackHooks hooks;
    hooks.projectLoad = Project_Load;
    hooks.loadProject = LoadProject;
    hooks.openEffectPanelToogle = OpenEffectPanelToogle;
    hooks.closeEffectPanelToogle = CloseEffectPanelToogle;
    hooks.initSelectionKey = LPInitSelectionKey;
    SetFilterStackHooks(hooks);
}

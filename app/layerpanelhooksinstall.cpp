#include "app/layerpanelhooksinstall.h"

#include "app/mainbar.h"
#include "app/paneltoggles.h"
#include "layerpanel/layerpanelhooks.h"

void InstallLayerPanelHooks()
{
    cLayerPanelHooks hooks;
    hooks.previewSetToggle = [](int open) {
        if (open)
            OpenPreviewSetPanelToogle();
        else
            ClosePreviewSetPanelToogle();
    };
    hooks.proxyChange = [](cMultiProject* project) { MMBProxyChange(project, 0); };
    SetLayerPanelHooks(hooks);
}

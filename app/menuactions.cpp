#include "app/menuactions.h"

#include "app/aboutpanel.h"
#include "app/confirmquit.h"
#include "app/paneltoggles.h"
#include "app/settingspanel.h"

#include <strings.h>

// Stand-in: the keyboard action table is not built yet: only the actions of the shell's own
// panels run (Quit, About, OpenSettingsPanel); every other name runs nothing.
void RunKeyAction(char const* name)
{
    if (!name)
        return;
    if (strcasecmp(name, "Quit") == 0)
        InitQUIT();
    else if (strcasecmp(name, "About") == 0)
        OpenAboutPanel();
    else if (strcasecmp(name, "OpenSettingsPanel") == 0)
        OpenMenuSettings();
}

// Stand-in: the panel toggles are not built yet: only the device-set panel has its flag.
int MenuPanelOpen(eMenuPanel panel)
{
    return panel == eMenuPanel::kDeviceSet ? Toggle_Panel_DeviceSet : 0;
}

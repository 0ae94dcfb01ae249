/*
 * Gathers shell functions in one cCustomPanelHooks table and hands it over in a single call, so
 * the custom panels reach the shell through it.
 */
#include "app/custompanelhooksinstall.h"

#include "app/configmanager.h"
#include "app/keytable.h"
#include "app/paneltoggles.h"
#include "custompanels/panelhooks.h"

namespace {

// Asks the manager at the moment of the call, so a change of configuration after installation is
// still followed.
cFileSystemPath CurrentConfigHome()
{
    return cConfigManager::Instance()->GetCurrentConfigHome();
}

cFileConfig* CurrentConfigFile()
{
    return cConfigManager::Instance()->GetCurrentConfigFile();
}

} // namespace

void InstallCustomPanelHooks()
{
    cCustomPanelHooks hooks;
    hooks.configHome = CurrentConfigHome;
    hooks.currentConfigFile = CurrentConfigFile;
    hooks.callFoncName = CallFoncName;
    hooks.getFoncKeyName = GetFoncKeyName;
    hooks.getKeyPopTool = GetKeyPopTool;
    hooks.getFuncKey = GetFuncKey;
    hooks.openToolBoxPanelToogle = OpenToolBoxPanelToogle;
    hooks.closeToolBoxPanelToogle = CloseToolBoxPanelToogle;
    SetCustomPanelHooks(hooks);
}

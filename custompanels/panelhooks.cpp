#include "custompanels/panelhooks.h"

namespace {
cCustomPanelHooks gPanelHooks;
}

void SetCustomPanelHooks(cCustomPanelHooks const& hooks)
{
    gPanelHooks = hooks;
}

namespace nCustomPanelHooks {

bool ConfigHome(cFileSystemPath& folder)
{
    if (!gPanelHooks.configHome)
        return false;
    cFileSystemPath const home = gPanelHooks.configHome();
    if (home.Count() == 0) // never the root
        return false;
    folder = home;
    return true;
}

bool ConfigHome(cWString const& sub, cFileSystemPath& folder)
{
    if (!ConfigHome(folder))
        return false;
    folder += sub;
    return true;
}

cFileConfig* CurrentConfigFile()
{
    return gPanelHooks.currentConfigFile ? gPanelHooks.currentConfigFile() : nullptr;
}

void CallFoncName(char const* names)
{
    if (gPanelHooks.callFoncName)
        gPanelHooks.callFoncName(names);
}

cWString GetFoncKeyName(cWString const& name)
{
    return gPanelHooks.getFoncKeyName ? gPanelHooks.getFoncKeyName(name) : name;
}

void GetKeyPopTool(PopTool* pop, int firstId, bool skipButtons)
{
    if (gPanelHooks.getKeyPopTool)
        gPanelHooks.getKeyPopTool(pop, firstId, skipButtons);
}

cWString GetFuncKey(int index)
{
    return gPanelHooks.getFuncKey ? gPanelHooks.getFuncKey(index) : cWString();
}

void OpenToolBoxPanelToogle()
{
    if (gPanelHooks.openToolBoxPanelToogle)
        gPanelHooks.openToolBoxPanelToogle();
}

void CloseToolBoxPanelToogle()
{
    if (gPanelHooks.closeToolBoxPanelToogle)
        gPanelHooks.closeToolBoxPanelToogle();
}

} // namespace nCustomPanelHooks

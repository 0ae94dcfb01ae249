#include "app/filterstackhooksinstall.h"

#include "app/paneltoggles.h"
#include "filterstack/filterstackhooks.h"
#include "layerpanel/lpstate.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectload.h"

namespace {

bool BrowseFile(cWString const& title, cWString& path)
{
    cFileBrowser browser;
    return FileBrowser_OpenLoad(&browser, path, title);
}

} // namespace

void InstallFilterStackHooks()
{
    cFilterStackHooks hooks;
    hooks.projectLoad = Project_Load;
    hooks.loadProject = LoadProject;
    hooks.openEffectPanelToogle = OpenEffectPanelToogle;
    hooks.closeEffectPanelToogle = CloseEffectPanelToogle;
    hooks.initSelectionKey = LPInitSelectionKey;
    hooks.browseFile = BrowseFile;
    SetFilterStackHooks(hooks);
}

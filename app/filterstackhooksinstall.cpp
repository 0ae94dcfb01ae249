/*
 * Fills a table of callbacks with the project loading, panel, file browser and preview icon
 * functions and hands it to the filter stack, which can then use them without naming them itself.
 */
#include "app/filterstackhooksinstall.h"

#include "app/paneltoggles.h"
#include "core/mbstring.h"
#include "filterstack/filterstackhooks.h"
#include "layerpanel/lpstate.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/loadproject.h"
#include "projectfile/previewicon.h"
#include "projectfile/projectload.h"

#include <string>

namespace {

bool BrowseFile(cWString const& title, cWString& path)
{
    cFileBrowser browser;
    return FileBrowser_OpenLoad(&browser, path, title);
}

bool ChooseFile(cWString const& title, cWString const& pattern, bool save, cWString& folder, cWString& path)
{
    cFileBrowser browser(folder);
    FileBrowser_SetFileExtension(&browser, pattern);
    // The choice goes to a local first, so a cancelled browser leaves the caller's path and folder
    // as they were.
    cWString chosen;
    if (!(save ? FileBrowser_OpenSave(&browser, chosen, title) : FileBrowser_OpenLoad(&browser, chosen, title)))
        return false;
    path = chosen;
    const std::string utf8 = cMBString(chosen, cWString::eUTF8).Chars();
    // The folder is cut before the last slash: "/home/a/b.png" gives "/home/a", and "/b.png" gives
    // an empty folder. Without a slash the old folder stays.
    if (const std::size_t slash = utf8.rfind('/'); slash != std::string::npos)
        folder = cWString(utf8.substr(0, slash).c_str(), cWString::eUTF8);
    return true;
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
    hooks.chooseFile = ChooseFile;
    hooks.mergePreviewIcon = [](RGBABlock* icon) { MergePreviewIconEx(icon, 1); };
    SetFilterStackHooks(hooks);
}

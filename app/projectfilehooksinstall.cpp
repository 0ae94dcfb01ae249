/*
 * Fills a table of callbacks that gives projectfile/ the shell's file history, file browser,
 * folders and layer icon switch.
 */
#include "app/projectfilehooksinstall.h"

#include "app/filehisto.h"
#include "app/mainprefs.h"
#include "app/myfilereq.h"
#include "app/workfolders.h"
#include "pluginhost/scriptdir.h"
#include "projectfile/projectfilehooks.h"

void InstallProjectFileHooks()
{
    cProjectFileHooks hooks;
    hooks.fileHistoSet = FileHistoSet;
    // Read at the call, so a MyFileReqStruct set after the installation is still seen.
    hooks.fileBrowser = [] { return MyFileReqStruct; };
    hooks.pluginsDir = [] { return std::string(PluginsDir()); };
    hooks.scriptDir = [] { return std::string(QuorvelDir()); };
    hooks.showLayerIcon = [] { return ShowLayerIcon != 0; };
    SetProjectFileHooks(hooks);
}

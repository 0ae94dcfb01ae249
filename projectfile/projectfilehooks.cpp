/*
 * Keeps one table of shell functions and passes calls on to it, testing each slot first so that a
 * null one gives an empty result.
 */
#include "projectfile/projectfilehooks.h"

namespace {
cProjectFileHooks gHooks;
}

void SetProjectFileHooks(cProjectFileHooks const& hooks)
{
    // The whole table is replaced: slots null in the new one are cleared.
    gHooks = hooks;
}

namespace nProjectFileHooks {

void FileHistoSet(cWString const& path)
{
    if (gHooks.fileHistoSet)
        gHooks.fileHistoSet(path);
}

cFileBrowser* FileBrowser()
{
    return gHooks.fileBrowser ? gHooks.fileBrowser() : nullptr;
}

std::string PluginsDir()
{
    return gHooks.pluginsDir ? gHooks.pluginsDir() : std::string();
}

std::string ScriptDir()
{
    return gHooks.scriptDir ? gHooks.scriptDir() : std::string();
}

bool ShowLayerIcon()
{
    return gHooks.showLayerIcon && gHooks.showLayerIcon();
}

} // namespace nProjectFileHooks

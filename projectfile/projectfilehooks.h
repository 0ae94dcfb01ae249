// What projectfile/ needs of the shell: the recent-files history, the shared
// file browser, the folders of the plug-ins and scripts and the layer thumbnail
// preference. Installed at start-up (SetProjectFileHooks); an empty slot does
// nothing (no folder, no thumbnails).
#pragma once

#include <string>

class cFileBrowser;
class cWString;

struct cProjectFileHooks {
    // Puts a path at the head of the recent-files history.
    void (*fileHistoSet)(cWString const& path) = nullptr;
    // The browser the project commands ask with; null: nothing is asked.
    cFileBrowser* (*fileBrowser)() = nullptr;
    // The plug-ins and script folders (UTF-8 paths).
    std::string (*pluginsDir)() = nullptr;
    std::string (*scriptDir)() = nullptr;
    // Whether new layers show thumbnails.
    bool (*showLayerIcon)() = nullptr;
};

void SetProjectFileHooks(cProjectFileHooks const& hooks);

namespace nProjectFileHooks {
void FileHistoSet(cWString const& path);
cFileBrowser* FileBrowser();
// Empty without the shell.
std::string PluginsDir();
std::string ScriptDir();
// False without the shell.
bool ShowLayerIcon();
} // namespace nProjectFileHooks

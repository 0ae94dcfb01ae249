// What projectfile/ needs of the shell: the recent-files history and the shared
// file browser. Installed at
// start-up (SetProjectFileHooks); an empty slot does nothing.
#pragma once

class cFileBrowser;
class cWString;

struct cProjectFileHooks {
    // Puts a path at the head of the recent-files history.
    void (*fileHistoSet)(cWString const& path) = nullptr;
    // The browser the project commands ask with; null: nothing is asked.
    cFileBrowser* (*fileBrowser)() = nullptr;
};

void SetProjectFileHooks(cProjectFileHooks const& hooks);

namespace nProjectFileHooks {
void FileHistoSet(cWString const& path);
cFileBrowser* FileBrowser();
} // namespace nProjectFileHooks

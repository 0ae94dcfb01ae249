// Calls on the file browser made by the shell's preferences.
//
// Stand-in: until the browser exists it has no settings of its own and no file pattern; only the
// choice between the system's dialog and the program's browser is kept; the title of a file
// request is not shown.
#pragma once

#include "core/wstring.h"
#include "projectfile/filebrowser.h"

class cConfigPrefs;
class cFileBrowser;

namespace nFileBrowserMode {
inline int& Mode()
{
    static int mode = 0;
    return mode;
}
} // namespace nFileBrowserMode

// 0 the system's file dialog, 1 the program's own browser.
inline int FileBrowser_GetMode()
{
    return nFileBrowserMode::Mode();
}
// 0 selects the system's dialog, any other value the program's browser.
inline void FileBrowser_SetMode(int mode)
{
    nFileBrowserMode::Mode() = mode ? 1 : 0;
}
// The browser's settings under a name (a null handle: the current configuration file).
inline void FileBrowser_LoadPrefs(cFileBrowser*, cConfigPrefs*, cWString const&) {}
inline void FileBrowser_SavePrefs(cFileBrowser*, cConfigPrefs*, cWString const&) {}
// The browser's file pattern.
inline void FileBrowser_SetFileExtension(cFileBrowser*, cWString const&) {}
// Asks for a file to load (to save) with a title, starting at path; true with
// path replaced by the choice.
inline bool FileBrowser_Ask(cFileBrowser* browser, cWString& path, bool save)
{
    if (!browser)
        return false;
    browser->Path(path);
    if (!browser->Open(save))
        return false;
    path = browser->Path();
    return true;
}
inline bool FileBrowser_OpenLoad(cFileBrowser* browser, cWString& path, cWString const&)
{
    return FileBrowser_Ask(browser, path, false);
}
inline bool FileBrowser_OpenSave(cFileBrowser* browser, cWString& path, cWString const&)
{
    return FileBrowser_Ask(browser, path, true);
}

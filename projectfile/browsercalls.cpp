// The calling interface of the browser and the road through the desktop's
// file dialog.
#include "core/localstring.h"
#include "core/mbstring.h"
#include "platform/mousechange.h"
#include "platform/systemfiledialog.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "requester/workgauge.h"

#include <cstring>
#include <string>

// Returns 1 when a path was chosen and fits kPathBytes, 0 when it is too long, and otherwise the
// dialog's own answer; mResult is true only in the first case.
int cFileBrowser::OpenSystemDialog(bool forLoad)
{
    mForLoad = forLoad;
    mResult = false;
    // The proposed name: the last part of the requested path.
    cMBString const requested(mRequestedPath, cWString::eUTF8);
    std::string name = requested.Chars();
    // "/a/b/shot.mov" proposes "shot.mov"; a path without a slash is kept whole, and one that ends
    // in a slash proposes an empty name.
    std::string::size_type const slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    std::string const title = cMBString(cWString(GetLocalString(forLoad ? 4056 : 4055), cWString::eDefault),
                                        cWString::eUTF8)
                                  .Chars();
    // The lock is tested once and the result kept, so the pointer is put back exactly when it was
    // changed, even if the lock changes while the dialog runs.
    bool const pointer = cPushMouse::sgLockChange == 0;
    int const previous = pointer ? MouseChange(0) : 0;
    std::string chosen;
    int const answer = RunSystemFileDialog(!forLoad, title, name, &chosen);
    if (pointer)
        MouseChange(previous);
    if (answer != 1)
        return answer;
    // The size leaves out the closing zero, so a path of exactly kPathBytes bytes is already too
    // long for the callers' buffers.
    if (chosen.size() >= std::size_t(kPathBytes))
        return 0;
    mChosenPath = cWString(chosen.c_str(), cWString::eUTF8);
    mRequestedPath = cWString();
    mResult = true;
    SetLastRunConfirmedReplace(!forLoad);
    return 1;
}

namespace {

// path is both the starting path and the result: its buffer must have room for kPathBytes bytes,
// and it keeps its old text whenever 0 is returned.
int Run(cFileBrowser* browser, char* path, cWString const& title, bool forLoad)
{
    if (!browser || !path)
        return 0;
    browser->Path(cWString(path, cWString::eUTF8));
    browser->Title(title);
    if (!browser->Open(forLoad))
        return 0;
    // Measured after the conversion to UTF-8, where one character can take several bytes.
    cMBString const chosen(browser->Path(), cWString::eUTF8);
    if (chosen.Length() >= cFileBrowser::kPathBytes)
        return 0;
    std::memcpy(path, chosen.Chars(), std::size_t(chosen.Length()) + 1);
    return 1;
}

// The wide string grows as needed, so this form has no length test of its own.
bool Run(cFileBrowser* browser, cWString& path, cWString const& title, bool forLoad)
{
    if (!browser)
        return false;
    browser->Path(path);
    browser->Title(title);
    if (!browser->Open(forLoad))
        return false;
    path = browser->Path();
    return true;
}

} // namespace

int FileBrowser_OpenLoad(cFileBrowser* browser, char* path, cWString const& title)
{
    return Run(browser, path, title, true);
}

int FileBrowser_OpenSave(cFileBrowser* browser, char* path, cWString const& title)
{
    return Run(browser, path, title, false);
}

bool FileBrowser_OpenLoad(cFileBrowser* browser, cWString& path, cWString const& title)
{
    return Run(browser, path, title, true);
}

bool FileBrowser_OpenSave(cFileBrowser* browser, cWString& path, cWString const& title)
{
    return Run(browser, path, title, false);
}

void FileBrowser_SetFileName(cFileBrowser* browser, cWString const& name)
{
    if (browser)
        browser->Path(name);
}

void FileBrowser_SetFileExtension(cFileBrowser* browser, cWString const& text)
{
    if (!browser)
        return;
    cFileBrowser::cPattern pattern;
    pattern.name = text;
    pattern.pattern = text;
    browser->Pattern(pattern);
}

void FileBrowser_SetMode(int mode)
{
    // Mode 0 alone stands for the system dialog; 1, 2 or -1 all select the other browser, which
    // FileBrowser_GetMode reports as 1.
    cFileBrowser::UseSystemBrowser(mode == 0);
}

int FileBrowser_GetMode()
{
    return cFileBrowser::SystemBrowserChosen() ? 0 : 1;
}

void FileBrowser_LoadPrefs(cFileBrowser* browser, cConfigPrefs* prefs, cWString const& section)
{
    if (browser)
        browser->LoadPrefs(prefs, section);
}

void FileBrowser_SavePrefs(cFileBrowser* browser, cConfigPrefs* prefs, cWString const& section)
{
    if (browser)
        browser->SavePrefs(prefs, section);
}

/*
 * Connects the gradient editors to the program's pens, file browser, undo and previews by filling
 * one cGradientHooks record and passing it to SetGradientHooks. The lambdas fix arguments or adapt
 * a call where the program's function does not match the hook, and they read the pens and the
 * position at the time of the call.
 */
#include "app/gradienthooksinstall.h"

#include "app/configmanager.h"
#include "app/faitsizeundo.h"
#include "app/paneltoggles.h"
#include "colour/gradient/gradienthooks.h"
#include "core/wstring.h"
#include "platform/pointerstate.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/previewicon.h"
#include "tools/applyfilter.h"
#include "tools/coordpanel.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

namespace {

int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save)
{
    cFileBrowser browser;
    FileBrowser_SetFileExtension(&browser, pattern);
    // A null title gives an empty heading.
    cWString const heading(title ? title : "", cWString::eDefault);
    return save ? FileBrowser_OpenSave(&browser, path, heading) : FileBrowser_OpenLoad(&browser, path, heading);
}

} // namespace

void InstallGradientHooks()
{
    cGradientHooks hooks;
    // The lowest byte is forced to its maximum: a pen of 0x11223300 is given as 0x112233ff.
    hooks.getAPen = [] { return APen | 0xffu; };
    hooks.getBPen = [] { return BPen | 0xffu; };
    hooks.toolDry = [](int code) { ToolDry(code); };
    hooks.configFile = [] { return cConfigManager::Instance()->GetCurrentConfigFile(); };
    hooks.chooseFile = ChooseFile;
    hooks.panelToggle = [](int open) { open ? OpenGradientPanelToogle() : CloseGradientPanelToogle(); };
    hooks.showColour = [](Pixel colour) { UpdateCoordButton(X, Y, 1, colour); };
    hooks.execSequenceFilter = ExecSequenceFilter;
    hooks.faitSizeUndo = FaitSizeUndo;
    hooks.mergePreviewIcon = [](RGBABlock* icon) { MergePreviewIconEx(icon, 1); };
    SetGradientHooks(hooks);
}

#include "app/keyframehooks.h"

#include "app/configprefs.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/lpcurrentlayer.h"
#include "layerpanel/lpkeys.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"

namespace {

int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save)
{
    cFileBrowser browser;
    FileBrowser_SetFileExtension(&browser, pattern);
    cWString const heading(title ? title : "", cWString::eDefault);
    return save ? FileBrowser_OpenSave(&browser, path, heading) : FileBrowser_OpenLoad(&browser, path, heading);
}

} // namespace

void InstallKeyframeHooks()
{
    cKeyframeHooks hooks;
    hooks.redrawKeysChanged = LPRedrawKeysChanged;
    hooks.createKey = LPCreateKey;
    hooks.removeKey = LPRemoveKey;
    hooks.changeCurrentLayer = [](cLayer* layer, int frame, int flags) { LPChangeCurrentLayer(layer, frame, flags); };
    hooks.configFile = FileConfig;
    hooks.chooseFile = ChooseFile;
    SetKeyframeHooks(hooks);
}

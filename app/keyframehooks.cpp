#include "app/keyframehooks.h"

#include "app/configprefs.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/lpcurrentlayer.h"
#include "layerpanel/lpkeys.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"

namespace {

int ChooseFile(cWString& path, cWString const& pattern, char const*, int save)
{
    cFileBrowser browser;
    browser.Path(path);
    FileBrowser_SetFileExtension(&browser, pattern);
    if (!browser.Open(save == 0))
        return 0;
    path = browser.Path();
    return 1;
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

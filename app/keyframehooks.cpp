/*
 * Fills a table of functions through which the keyframe code reaches the layer panel, the
 * configuration, the file browser and the drawing modes, without including them itself.
 * InstallKeyframeHooks builds the table in a local variable and hands it over in one call at the
 * end, so it is never installed half filled.
 */
#include "app/keyframehooks.h"

#include "app/configprefs.h"
#include "app/paneltoggles.h"
#include "keyframes/keyframehooks.h"
#include "tools/axislock.h"
#include "tools/coordpanel.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/strokeshape.h"
#include "layerpanel/lpcurrentlayer.h"
#include "layerpanel/lpkeys.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"

#include <new>

namespace {

// Makes a new browser for each call, so nothing is kept from one choice to the next. A null title
// becomes an empty heading, and the browser's own result is returned unchanged.
int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save)
{
    cFileBrowser browser;
    FileBrowser_SetFileExtension(&browser, pattern);
    cWString const heading(title ? title : "", cWString::eDefault);
    return save ? FileBrowser_OpenSave(&browser, path, heading) : FileBrowser_OpenLoad(&browser, path, heading);
}

// Turns a panel number and an open flag into the matching call; a number without a case is
// ignored.
void PanelToggle(int panel, int open)
{
    switch (panel) {
    case cKeyframeHooks::kPathManager:
        open ? OpenPathManagerPanelToogle() : ClosePathManagerPanelToogle();
        break;
    case cKeyframeHooks::kStrokeRecorder:
        open ? OpenStrokeRecorderPanelToogle() : CloseStrokeRecorderPanelToogle();
        break;
    case cKeyframeHooks::kPixelTracker:
        open ? OpenPixelTrackerPanelToogle() : ClosePixelTrackerPanelToogle();
        break;
    default:
        break;
    }
}

// Copies the callbacks into a new drawing mode. The result is null when memory runs out, so the
// caller must test it.
NewFoncDraw* NewShapeMode(cShapeModeCallbacks const& c)
{
    auto* mode = new (std::nothrow) NewFoncDraw();
    if (!mode)
        return nullptr;
    mode->Name = c.name;
    mode->Event = c.event;
    mode->EffaceDrawPreview = c.effaceDrawPreview;
    mode->RefreshDrawPreview = c.refreshDrawPreview;
    mode->FoncShutDown = c.shutDown;
    mode->FoncActivate = c.activate;
    mode->FoncInactivate = c.inactivate;
    mode->FoncAbort = c.abort;
    mode->FoncEnter = c.enter;
    return mode;
}

} // namespace

void InstallKeyframeHooks()
{
    cKeyframeHooks hooks;
    hooks.redrawKeysChanged = LPRedrawKeysChanged;
    hooks.createKey = LPCreateKey;
    hooks.removeKey = LPRemoveKey;
    // A lambda without captures still converts to a plain function pointer; here it takes the
    // hook's arguments and passes them on.
    hooks.changeCurrentLayer = [](cLayer* layer, int frame, int flags) { LPChangeCurrentLayer(layer, frame, flags); };
    hooks.configFile = FileConfig;
    hooks.chooseFile = ChooseFile;
    hooks.panelToggle = PanelToggle;
    hooks.installMetaFoncDraw = [](NewFoncDraw* mode) { InstallMetaFoncDraw(mode); };
    hooks.initNewStrokeShape = InitNewStrokeShape;
    hooks.endMetaFonction = [] { FaitMetaFonction(nullptr, nullptr); };
    hooks.testLockAxePDev = TestLockAxePDev;
    hooks.newShapeMode = NewShapeMode;
    // Pairs with newShapeMode: the mode was made with new on this side and is deleted here too, so
    // the keyframe code needs no delete of its own.
    hooks.freeShapeMode = [](NewFoncDraw* mode) { delete mode; };
    SetKeyframeHooks(hooks);
}

/*
 * Forwards requests from the keyframe code to whatever functions the shell has installed in one
 * file-local table. SetKeyframeHooks fills the table, and each wrapper tests its own slot at every
 * call. An empty slot gives 0, null or no action, except that a layer change still goes to
 * PUChangeCurrentLayer.
 */
#include "keyframes/keyframehooks.h"

#include "project/layerchange.h"

namespace {

cKeyframeHooks sgHooks;

} // namespace

void SetKeyframeHooks(cKeyframeHooks const& hooks)
{
    // Replaces the whole table, so a slot left empty in hooks also clears a function installed
    // earlier. The caller's struct may go away afterwards.
    sgHooks = hooks;
}

namespace nKeyframeHooks {

void LPRedrawKeysChanged()
{
    if (sgHooks.redrawKeysChanged)
        sgHooks.redrawKeysChanged();
}

int LPCreateKey()
{
    return sgHooks.createKey ? sgHooks.createKey() : 0;
}

int LPRemoveKey()
{
    return sgHooks.removeKey ? sgHooks.removeKey() : 0;
}

void LPChangeCurrentLayer(cLayer* layer, int frame, int flags)
{
    // The fallback takes no flags, so they have an effect only through an installed hook.
    if (sgHooks.changeCurrentLayer)
        sgHooks.changeCurrentLayer(layer, frame, flags);
    else
        PUChangeCurrentLayer(layer, frame);
}

cFileConfig* ConfigFile(cConfigPrefs* prefs)
{
    return sgHooks.configFile ? sgHooks.configFile(prefs) : nullptr;
}

int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save)
{
    // An empty slot answers like a dismissed browser: the key file commands then return before
    // storing a path.
    return sgHooks.chooseFile ? sgHooks.chooseFile(path, pattern, title, save) : 0;
}

void PanelToggle(int panel, int open)
{
    if (sgHooks.panelToggle)
        sgHooks.panelToggle(panel, open);
}

void InstallMetaFoncDraw(NewFoncDraw* mode)
{
    if (sgHooks.installMetaFoncDraw)
        sgHooks.installMetaFoncDraw(mode);
}

NewFoncDraw* InitNewStrokeShape(KeyFrame* path, bool keepTime, void (*strokeEnd)(KeyFrame* path, int samples))
{
    return sgHooks.initNewStrokeShape ? sgHooks.initNewStrokeShape(path, keepTime, strokeEnd) : nullptr;
}

void EndMetaFonction()
{
    if (sgHooks.endMetaFonction)
        sgHooks.endMetaFonction();
}

void TestLockAxePDev(cPointDevice* device)
{
    if (sgHooks.testLockAxePDev)
        sgHooks.testLockAxePDev(device);
}

NewFoncDraw* NewShapeMode(cShapeModeCallbacks const& callbacks)
{
    return sgHooks.newShapeMode ? sgHooks.newShapeMode(callbacks) : nullptr;
}

void FreeShapeMode(NewFoncDraw* mode)
{
    if (sgHooks.freeShapeMode)
        sgHooks.freeShapeMode(mode);
}

} // namespace nKeyframeHooks

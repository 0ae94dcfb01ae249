#include "keyframes/keyframehooks.h"

#include "project/layerchange.h"

namespace {

cKeyframeHooks sgHooks;

} // namespace

void SetKeyframeHooks(cKeyframeHooks const& hooks)
{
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
    return sgHooks.chooseFile ? sgHooks.chooseFile(path, pattern, title, save) : 0;
}

} // namespace nKeyframeHooks

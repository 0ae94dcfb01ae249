/*
 * Forwards the panel's calls to the shell through one table held here. Its slots start empty, so a
 * call before installation does nothing, and installing again replaces the whole table.
 */
#include "layerpanel/layerpanelhooks.h"

namespace {

cLayerPanelHooks sgHooks;

} // namespace

void SetLayerPanelHooks(cLayerPanelHooks const& hooks)
{
    sgHooks = hooks;
}

namespace nLayerPanelHooks {

void PreviewSetToggle(int open)
{
    if (sgHooks.previewSetToggle)
        sgHooks.previewSetToggle(open);
}

void MMBProxyChange(cMultiProject* project)
{
    if (sgHooks.proxyChange)
        sgHooks.proxyChange(project);
}

void LayerPanelToggle(int open)
{
    if (sgHooks.layerPanelToggle)
        sgHooks.layerPanelToggle(open);
}

void KeyAction(int action)
{
    if (sgHooks.keyAction)
        sgHooks.keyAction(action);
}

} // namespace nLayerPanelHooks

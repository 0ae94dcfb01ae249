/*
 * Holds one table of callbacks and forwards each panel call through its slot. SetPickerPanelHooks
 * replaces the whole table, so a slot left null there drops the callback set before it, and such
 * calls return without effect.
 */
#include "colour/pickerpanelhooks.h"

namespace {

cPickerPanelHooks sgPanelHooks;

} // namespace

void SetPickerPanelHooks(cPickerPanelHooks const& hooks)
{
    sgPanelHooks = hooks;
}

namespace nPickerPanelHooks {

void PaletteToggle(int on)
{
    if (sgPanelHooks.paletteToggle)
        sgPanelHooks.paletteToggle(on);
}

void DrawMainColor()
{
    if (sgPanelHooks.drawMainColor)
        sgPanelHooks.drawMainColor();
}

void ClearToolPreview()
{
    if (sgPanelHooks.clearToolPreview)
        sgPanelHooks.clearToolPreview();
}

void UpdateCoordButton(double x, double y, int withColour, Pixel colour)
{
    if (sgPanelHooks.updateCoordButton)
        sgPanelHooks.updateCoordButton(x, y, withColour, colour);
}

} // namespace nPickerPanelHooks

// What the colour picker panel needs of the folders above colour/: the bar's
// toggle button, the main panel's colour boxes, the current tool's preview and
// the coordinates panel. The shell installs them at start-up; an empty slot
// does nothing.
#pragma once

#include "core/pixel.h"

struct cPickerPanelHooks {
    // The bar's colour picker toggle button on (1) or off (0).
    void (*paletteToggle)(int on) = nullptr;
    // Redraws the main panel's A and B colour boxes.
    void (*drawMainColor)() = nullptr;
    // Removes the current brush tool's preview from the canvas before a screen pick.
    void (*clearToolPreview)() = nullptr;
    // Shows a pointer position and a colour in the coordinates panel.
    void (*updateCoordButton)(double x, double y, int withColour, Pixel colour) = nullptr;
};

void SetPickerPanelHooks(cPickerPanelHooks const& hooks);

namespace nPickerPanelHooks {
void PaletteToggle(int on);
void DrawMainColor();
void ClearToolPreview();
void UpdateCoordButton(double x, double y, int withColour, Pixel colour);
} // namespace nPickerPanelHooks

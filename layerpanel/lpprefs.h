// The layer panel's preferences: the sound file folder (section "Layers"),
// the panel's placement, whether it was open, the sound play length (section
// "LayerPanel") and the time display mode ("Config" "FType").
#pragma once

void LoadLayerPrefs();
void SaveLayerPrefs();
// Opens the panel when it was open.
void LoadLayerPanelPrefs();
// Closes the panel when open, so that its placement is final.
void SaveLayerPanelPrefs();
// After the main window changed: the open panel, where it runs off the
// window, comes in as its preferences place it on a window of this size (a
// fit: its own place and size stay).
void LPFitToWindow();

// The colour picker panel's hooks: the bar's toggle, the main panel's colour
// boxes, the tool preview and the coordinates panel.
#pragma once

void InstallPickerPanelHooks();

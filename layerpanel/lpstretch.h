// The layer stretch panel: how the images fill a layer made longer (kind 0)
// or shorter (kind 1). Section "LayerStretch".
#pragma once

struct HReq;

// The stretch mode chosen (0 to 6), or -1 when cancelled or for another kind.
int OpenLayerStretchPanel(int kind);
void DisplayCurrentStretch(HReq* req);
void DisplayRepeatName(HReq* req);
void SaveStretchParam(int kind);
// The panel while open, or null.
HReq* LayerStretchReq();

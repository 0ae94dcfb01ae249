// The layer panel's commands on layers of the current project. The layers
// concerned by a multi-layer command are the selected layers plus the
// current one while layers are selected, else the current layer alone.
#pragma once

class cLayer;

cLayer* LPNewLayer(int flags);
void LPDuplicateLayer();
void LPDuplicateCurrentLayer(char const* name);
void LPDeleteSelectedLayers();
int LPCopyLayers();
int LPPasteLayers();
void LPLayerMoveUp();
void LPLayerMoveDown();
int LPMoveLayersSelection(cLayer* after);
// Slides the layer (null: the selected layers) by offset frames, all or none: a
// slide that would take one past the frames a project holds is said once.
void LPSlideSelection(long long offset, cLayer* layer);
void LPUserSlideLayer(int relative);
void LPRetimeLayers(int factor);
void LPUserRetimeLayers();
void LPJoinLayers();
void LPAlignLayers(bool right);
void LPLinkLayers(bool fromBottom);
int linkLayersCmp(void const* a, void const* b);
void LPSplitLayer(cLayer* layer);
cLayer* LPNewLayerFromImage(int frame);
void LPNewLayerFromSelectedImages();
void LPClearAllStencil();
void LPInvertAllStencil();

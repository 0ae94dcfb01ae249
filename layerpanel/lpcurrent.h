// Moving through the current project's layers, images and keys from the layer
// panel, and selecting layers and image ranges. Each acts on the current
// project, its current layer L and current image c.
#pragma once

class cLayer;

// Makes frame of layer (null: L) current; extend bit 0 extends the image
// range, bit 1 toggles. 1, or 0 for a layer that is not usable (cLayer::Usable).
int LPChangeCurrentLayer(cLayer* layer, int frame, int extend);
int LPChangeCurrentLayerNoAudio(cLayer* layer, int frame, int extend);
// Layer selection by qualifiers: shift a run to L, ctrl a toggle; 0 none.
void LPSelectLayer(cLayer* layer, int qualifiers);
void LPSelectCurrentLayer();
int LPPrevLayer(int extend);
int LPNextLayer(int extend);
int LPFirstLayer(int qualifiers);
int LPLastLayer(int qualifiers);
int LPFirstImage(int extend);
int LPLastImage(int extend);
int LPPrevImage(int extend);
int LPNextImage(int extend);
int LPUserGotoImage();

// Selects images a..b of L clipped to its range; the count selected.
int LPSelectFrame(int a, int b);
int LPSelectCurrentFrame();
void LPSelectAllLayer();
void LPSelectAllFrame();
void LPSelectAllKey();
int LPSelectImageFromKeys();

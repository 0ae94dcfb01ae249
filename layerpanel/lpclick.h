// Presses on the layer panel's image gadgets: hit tests and what they start.
#pragma once

#include "core/pixel.h"

class cLayer;
struct cDragLayerFonc;

cLayer* FindClickLayer(int y, int* rowOffset, int* rowHeight);
cDragLayerFonc* ClickOnLayerButton(int x, int y, int buttons, int qualifiers, int doubleClick);
cDragLayerFonc* ClikOnLayerOption(cLayer* layer, int buttons, int x, int rowOffset);
cDragLayerFonc* ClickOnTimeLayerButton(int x, int y, int buttons, int qualifiers, int doubleClick);
cDragLayerFonc* ClickOnTimeLineButton(int x, int y, int buttons, int qualifiers, int doubleClick);
cDragLayerFonc* ClickOnLineLayerAltButton(int x, int y, int buttons, int qualifiers);
// Key hit test on the current layer's key lines: the key's index (made
// current), -2 / -3 the left / right stretch handle, else -1.
int FindSelectKey(int x, int keyY, int* rowParam, int qualifiers, int* keyParam);
// Toggles the mark at a frame (sorted list of the project's marks).
void LPToggleMark(int frame);
int FPickColorA(void* out, Pixel colour, int state);
int FPickColorB(void* out, Pixel colour, int state);

// A layer's display attributes and the project's background and display mode.
// Modes of the flag changes: 0 off (hide), 1 on (show), -1 toggle. A null
// layer is the current project's current layer.
#pragma once

#include "core/pixel.h"

class cLayer;
class cPackAnim;

// 0 hides, 1 shows, -1 toggles; 0 when nothing changed.
int PUChangeShowLayer(cLayer* layer, int mode);
// Density from a fraction (clamped to 0 ... 1, truncated to 0 ... 255).
void PUSetLayerDensity(cLayer* layer, double density);
// The stencil flag / inverted stencil flag; redraw non-zero redraws.
int PUChangeStencilFlag(cLayer* layer, int mode, int redraw);
int PUChangeInvertStencilFlag(cLayer* layer, int mode, int redraw);
// Behaviour before the start / after the stop; 0 when it already is that code.
int PUChangeLoopLayerBefore(cLayer* layer, int code, int redraw);
int PUChangeLoopLayerAfter(cLayer* layer, int code, int redraw);
// Background: 0 none, 1 colour, 2 checkerboard; 0 for another mode.
int PUChangeBGMode(int mode);
// Sets colour 1 when set1 is non-zero and colour 2 when set2 is.
void PUChangeBGColor(int set1, Pixel colour1, int set2, Pixel colour2);
// 0 current layer only, 1 all layers, -1 toggles. Answers the display mode.
int PUChangeDisplayMode(int mode);
// The layer becomes an animation over the sequence (it adopts it). Answers 1.
int PUMakeAnimLayer(cLayer* layer, cPackAnim* seq, int);
// A still layer becomes an animation (undo group "Change Layer Type"); 1 when
// it already is one, else 0.
int PULayerMakeAnim(cLayer* layer);
// The same for a required layer; 1 at once for an instance layer.
int PULayerMakeInstance(cLayer* layer);

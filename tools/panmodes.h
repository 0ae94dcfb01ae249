// Three shape modes that draw no strokes: move pan drags the pan tool from a
// press point and re-applies the last move over the selected images; zoom
// zooms the current display one step per press (out with the second button);
// pick layer, a temporary mode over the current one, makes the layer under the
// pointer current while the button is held. The move-pan and zoom
// initialisation functions are declared with the other shape modes
// (tools/shapemodes.h).
#pragma once

// Starts the pick-layer function over the current mode; nothing when out of
// memory.
void ShapePickLayer();

// The modes' states, for the tests: 0 idle, 1 button held (pick layer: 2
// finished; -1 when no pick-layer function runs).
int MovePanModeState();
int ZoomModeState();
int PickLayerState();

// The position shape mode: the whole image (or the selection) moved, turned
// and scaled as a rigid rectangle by dragging (first button moves, with a
// qualifier key turns about the centre, second button scales), previewed at
// each release and applied by the position brush over the image range on
// Enter in one undo step. Its initialisation function is declared with the
// other shape modes (tools/shapemodes.h).
#pragma once

#include "tools/transformparams.h"

struct cPointDevice;

// Copies the record into the mode; while the mode is active its outline and
// preview follow.
void PosShapeSetParam(PositionParams* params);

// The direction of p from the centre in degrees, as the rotate drag measures it.
double PositionDirection(double px, double py, double cx, double cy);
// One drag step from last to current: 0 move, 1 rotate, 2 scale.
void PositionDrag(PositionParams* params, int w, int h, int op, cPointDevice const& last, cPointDevice const& current);

// For the tests: the mode's record, its state (0 idle, 1 dragging) and quad.
PositionParams const& PositionModeParams();
int PositionModeState();
double const* PositionModeQuad();

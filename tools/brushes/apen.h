// The A and B pens: the two current paint colours, always opaque. Every
// change goes through these setters, which tell the current tool before the
// change (so that wet paint dries in the old colour) and after it.
#pragma once

#include "core/pixel.h"

void HSetAPen(Pixel colour);
void HSetBPen(Pixel colour);
Pixel HGetAPen();
Pixel HGetBPen();

// Modal pick of the B pen: it follows the pointer while the main button is
// held and keeps the colour under it at the release. Returns 0.
int GerePICGround();
// Modal quick pick: the A pen shows the colour under the pointer while a
// button is held and is put back afterwards; the last colour read goes to out.
// -1 when no button was pressed, 0 for the main button, 1 for the other one.
int FastPicColor(Pixel* out);

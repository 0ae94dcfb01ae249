/*
 * Holds the pens' starting colours: opaque black for A, opaque white for B.
 */
#include "tools/pens.h"

Pixel APen = nPixel::Make(255, 0, 0, 0);
Pixel BPen = nPixel::Make(255, 255, 255, 255);

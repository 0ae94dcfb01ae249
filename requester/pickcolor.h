// Picking a colour anywhere on the screen.
#pragma once

#include "core/pixel.h"

struct HReq;

// The callback gets the colour under the pointer with state 0 while hovering,
// 1 while the left button is down and 2 while the right one is; a reply of 0
// abandons the pick. Returns 1 when the pick ended with a button release, 0
// when it was abandoned (also by Escape or the space bar while hovering, and
// without a display when no input is left while hovering).
int AIPickColor(int (*callback)(void* data, Pixel colour, int state), void* data);

// A pick that a colour swatch follows: the swatch (panel, gadget and the mode
// AISetButtonColor takes) and the colour seen last.
struct cPickSwatch {
    HReq* req;
    int id;
    int mode;
    Pixel colour;
};
// The callback of such a pick (data: a cPickSwatch): the swatch shows the
// colour under the pointer, which is kept. Answers 1.
int FPickSwatch(void* data, Pixel colour, int state);

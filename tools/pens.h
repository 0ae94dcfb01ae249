// The A and B pen colours (premultiplied); the drawing context points at them.
#pragma once

#include "core/pixel.h"

extern Pixel APen;
extern Pixel BPen;

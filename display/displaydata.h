// The displayed colours of the page: the page image at the current layer's
// density between the back and front buffers of the composite, over the
// project's background; and the fills that lay that background into a block.
#pragma once

#include "core/pixel.h"

class cMultiProject;
struct RGBABlock;

// The displayed pixels of the page rectangle (x, y, w, h) into out, rows w
// pixels long, outPad pixels skipped after each row. The rectangle must lie in the page.
void HGetDisplayData(int x, int y, Pixel* out, int w, int h, int outPad);
// The displayed colour of one page pixel (0 outside the page).
Pixel HGetPixelDisplay(int x, int y);
// Lays the current project's background (bit 4 colour 1, bit 8192 the
// checkerboard anchored at (x, y)) behind a rectangle of b.
void BlockBackgroundMode(RGBABlock* b, int x, int y, int w, int h, unsigned long mode);
// The same with a project's own mode word and colours.
void BlockBackgroundProject(RGBABlock* b, int x, int y, int w, int h, cMultiProject* p);
// As BlockBackgroundMode; with neither bit the rectangle is made opaque.
void BlockBackgroundModeFill(RGBABlock* b, int x, int y, int w, int h, unsigned long mode);

// The whole frame of a project into a block (see generatedisplay.h).
int DUMakeDisplayImageToBlock(RGBABlock* block, cMultiProject* project, int frame, int flags);

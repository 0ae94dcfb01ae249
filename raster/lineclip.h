// Cutting a segment against a rectangle (bounds inclusive). Every part of the
// segment is handed, once, to the inside or the outside callback; either may
// be null.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

using ClipPieceFn = void (*)(int x1, int y1, int x2, int y2, void* user);
using ClipPieceFnF = void (*)(double x1, double y1, double x2, double y2, void* user);

void clipping_line(int x1, int y1, int x2, int y2, int xmin, int ymin, int xmax, int ymax, ClipPieceFn inside,
                   ClipPieceFn outside, void* user);
void clipping_linef(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax, double ymax,
                    ClipPieceFnF inside, ClipPieceFnF outside, void* user);

// The drawing context of HDrawLineClip.
struct cClipLine {
    RGBABlock* block;
    Pixel colour;

    // Draws an inside piece (data is a cClipLine); no clipping of its own.
    static void CBInLine(int x1, int y1, int x2, int y2, void* data);
};

// A one-pixel line clipped to the block.
void HDrawLineClip(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour);

// A block laid over another inside a clip rectangle.
#pragma once

struct RGBABlock;

// Lays the w x h pixels of source at (sx, sy) over destination at (x, y)
// (premultiplied over), cut to the inclusive rectangle (cx0, cy0)-(cx1, cy1)
// and to both blocks.
void HClipRectBlendBlock(RGBABlock const* source, int sx, int sy, RGBABlock* destination, int x, int y, int w, int h,
                         int cx0, int cy0, int cx1, int cy1);

// Laying one image over another at an opacity.
#pragma once

struct RGBABlock;

// Blends the w x h area of src at (sx, sy) over dst at (dx, dy), source over
// destination at level 0 (nothing) to 255 (full strength); the area is cut to
// both blocks. Rows run in parallel.
void HBlendBlock(RGBABlock const* src, int sx, int sy, RGBABlock* dst, int dx, int dy, int w, int h, int level);

// Rectangle copies between RGBA blocks: w x h pixels from (sx, sy) of the
// source to (dx, dy) of the destination.
#pragma once

struct RGBABlock;

// Not clipped: the rectangle must lie inside both blocks.
void HCopyBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h);
// Cut to both blocks; -1 when nothing is copied, else 0.
int HClipBlockBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h);
// Cut to the source, then to the destination.
void HCopyClipBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h);
// Cut to the destination area cx1 <= x < cx2, cy1 <= y < cy2, then as HCopyClipBlock.
void HClipRectBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h,
                    int cx1, int cy1, int cx2, int cy2);
// The source laid over the destination at full opacity, cut to both blocks.
void HClipBlendBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h);

// Inversions: the negative of a rectangle, the black-and-white selection look,
// and the two-colour inversion through a source's shape.
#pragma once

struct RGBABlock;

// Each colour byte c of the corner rectangle becomes alpha - c; alpha kept.
void HNotBlock(RGBABlock* block, int x1, int y1, int x2, int y2);
// Each pixel of the corner rectangle becomes opaque black when red + green +
// blue > 383, else opaque white.
void HSelectBlock(RGBABlock* block, int x1, int y1, int x2, int y2);
// Where the source pixel at (sx + i, sy + j) is not 0, the destination pixel at
// (dx + i, dy + j) becomes opaque black when its green byte is 128 or more,
// else opaque white. Cut to both blocks.
void HClipNotBlock(const RGBABlock* source, int sx, int sy, RGBABlock* destination, int dx, int dy, int w, int h);

// Small drawing helpers for panels.
#pragma once

struct MenuImage;
struct RGBABlock;

// A sunken frame of the rectangle (inclusive corners) into the block, clipped
// to (cx0, cy0)-(cx1, cy1).
void TraceCadreClip(RGBABlock* block, int x0, int y0, int x1, int y1, int cx0, int cy0, int cx1, int cy1);
// A new block of the icon's size holding the icon; null when it cannot be made.
RGBABlock* GetBlockFromMenuImage(MenuImage* icon);
// Formats into a bounded buffer for the start-up screen's writer. The format
// must be the program's own; outside text goes in as an argument of "%s".
void PrintToScreen(char const* format, ...) __attribute__((format(printf, 1, 2)));
void PrintToScreenLine(int line, char const* format, ...) __attribute__((format(printf, 2, 3)));

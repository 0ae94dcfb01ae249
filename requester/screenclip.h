// Drawing on the main window around the requesters: rectangles cut into the
// pieces that no shown requester covers, requester images copied to the
// window behind the requesters in front of them.
#pragma once

#include "core/pixel.h"

struct HReq;
struct HScreen;

// Calls step with every piece (inclusive corners) of the rectangle (x, y, w, h)
// that no shown requester from front on (walking toward the front) covers.
void HClipClipRectFonc(HReq* front, int x, int y, int w, int h, void (*step)(int x0, int y0, int x1, int y1, void*),
                       void* data);
// Fills the part of the rectangle that no shown requester from first on covers.
void HClipClipRectScreen(HReq* first, HScreen* screen, int x, int y, int w, int h, Pixel colour);
// Copies the rectangle (x, y, w, h) of the requester's image to its place on
// the window, behind the requesters in front of it. Nothing for a hidden
// requester or while the display is locked; while the requester's refresh is
// locked the rectangle is collected instead.
void HClipWinScreen(HReq* req, int x, int y, HScreen* screen, int w, int h);

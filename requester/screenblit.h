// Drawing straight onto the screen inside a requester, for live pictures
// (movie frames, the display overlay), clipped by the requesters in front.
#pragma once

class cOSPixelBlock;
struct HReq;
struct RGBABlock;

// Copies the w x h area at (bx, by) of the block to the screen at the
// gadget's top-left corner + (dx + 1, dy + 1). May run off the interface
// thread: it holds the requester and gadget locks. 1, or 0 for no such gadget.
int AI_ClipRGBABlock(HReq* req, int id, int dx, int dy, RGBABlock* block, int bx, int by, int w, int h);
// Copies the area (sx, sy, sw, sh) of the pixel block, scaled, to the screen
// rectangle (req left + x, req top + y, w, h). 1 when every piece was drawn or
// there was nothing to draw, 0 when a piece failed (the others are drawn).
int AIBlit(HReq* req, int x, int y, int w, int h, cOSPixelBlock const& source, double sx, double sy, double sw,
           double sh);

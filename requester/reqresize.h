// Giving a requester a new size, and resizing it by dragging a border.
#pragma once

struct HReq;

// Resize modes: the edges that follow the pointer (corners combine two).
enum : int {
    kResizeLeft = 2,
    kResizeRight = 4,
    kResizeTop = 8,
    kResizeBottom = 16,
};

// Gives req the screen rectangle (x, y, w, h) with a new image, keeping the
// right and bottom margins of its content area, and draws it again. 0 when the
// image cannot be had (nothing changes), else 1.
int ResizeHReq(HReq* req, int x, int y, int w, int h);
// Resizes req by the pointer until the left button is released, showing an
// inverted outline; the edges of mode follow the pointer, snapping to the
// display and to other requesters and keeping the minimum size. The
// requester's resize function sees mode + 1 while the drag goes on (it may
// change the outline or stop the drag with null) and mode 0 with the final
// rectangle.
void FoncResizeReq(HReq* req, int mode);
// The bottom-right corner: FoncResizeReq(req, 20).
void ResizeReqCorner(HReq* req);
// The resize mode of a press at image point (x, y) of a w x h requester's
// border zones; 0 when the point lies in none.
int BorderResizeMode(int x, int y, int w, int h);

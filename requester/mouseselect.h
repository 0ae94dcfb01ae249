// The pointer shape over a requester.
#pragma once

struct HReq;

// The pointer-shape function that laying out the system gadgets installs: the
// shape of the gadget under the image point when it has one, else over the
// border zones of a resizable requester the resize shapes (8 horizontal, 9
// vertical, 10 and 11 the diagonals), else the requester's own shape.
int MouseReqSelect(HReq* req, int x, int y);

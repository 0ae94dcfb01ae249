// The requester and gadget under a screen point.
#pragma once

struct HReq;

// The front-most shown requester whose rectangle (both ends included) holds
// the point, descending into requesters shown inside its gadgets. Null when
// none.
HReq* TestContactWindowFull(int x, int y);
// The capturing requester while a modal loop runs; otherwise as above.
HReq* TestContactWindow(int x, int y);
// 0 when no requester lies under the point; otherwise 1 with that requester
// and the id of its gadget under the point (0 for none).
int AITestContactReq(int sx, int sy, HReq** req, int* id);
// The monitor holding the point (dx, dy) of the gadget: its rectangle with the
// top-left in the requester's image coordinates. 1, or 0 for no gadget.
int AIGetMonitor(HReq* req, int id, int dx, int dy, int* x, int* y, int* w, int* h);

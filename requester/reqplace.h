// Placement of requesters and the mapping of screen points into them.
#pragma once

struct HMenu;
struct HReq;

// The coordinates function of every requester: maps a screen point into the
// requester's image; 1 when it lies inside the image.
int ReqCoordinates(HReq* req, int sx, int sy, int* x, int* y);
// The find-gadget function of every requester.
HMenu* ReqFindMenu(HReq* req, int x, int y);

// Default outer top-left for an outer size w x h.
void AIReqDefaultPos(int* x, int* y, int w, int h);
// The next cascade position.
void AIGetCascadePos(int* x, int* y, int w, int h);
// Outer top-left that puts a w x h requester under the pointer.
void AIReqPointerPos(int* x, int* y, int w, int h);
// Maximizes the requester; 0 when its panel refuses.
int AIMaximizeReq(HReq* req);

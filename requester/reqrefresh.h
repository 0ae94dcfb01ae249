// Showing requester images on the screen: the refresh function of every
// requester, the refresh lock that collects rectangles while a panel is being
// built, and the showing of one gadget.
#pragma once

struct HMenu;
struct HReq;

// Shows the image rectangle (x, y, w, h) at the requester's place.
void ReqRefresh(HReq* req, int x, int y, int w, int h);
// Raises the refresh lock count; returns the new count, 0 for null.
int AILockReqRefresh(HReq* req);
// Lowers it; at 0 the collected rectangle is shown. Returns the new count.
int AIUnlockReqRefresh(HReq* req);
// Shows a gadget's rectangle.
void AfficheMenu(HReq* req, HMenu* menu);

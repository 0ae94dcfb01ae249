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
// Shows a gadget: its rectangle and the rectangle of a label placed outside
// it. Nothing for a null or hidden requester or a null gadget.
void AfficheMenu(HReq* req, HMenu* menu);
// The press ring: (left + 1, top + 1)-(right, bottom) inverted, then
// (left + 2, top + 2)-(right - 2, bottom - 2) inverted back, and shown.
// Applied twice it restores the gadget. Nothing for quiet gadgets and text
// fields.
void NotReqHMenu(HMenu* g, HReq* req);
// Redraws the rectangle (x, y, w, h) of the gadget's image (its selected image
// while selected) at its place in the requester and shows it; 1, or 0 when
// there is nothing to draw.
int AIRefreshButtonImage(HReq* req, int id, int x, int y, int w, int h);
// Locks the screen's display and the project display's refresh.
void LockDisplayOnFast();

// Placement of requesters, the mapping of screen points into them and the
// maximized state.
#pragma once

struct HMenu;
struct HReq;

// The coordinates function of every requester: maps a screen point into the
// requester's image, through every host gadget of an embedded requester; 1
// when it lies inside the image.
int ReqCoordinates(HReq* req, int sx, int sy, int* x, int* y);
// The find-gadget function of every requester.
HMenu* ReqFindMenu(HReq* req, int x, int y);

// Default outer top-left for an outer size w x h: centred on the smaller of
// the window and the main monitor, x at least -4, y at least 4.
void AIReqDefaultPos(int* x, int* y, int w, int h);
// The next cascade position on the free area the docks leave: from (100, 100)
// in steps of 5, back to (190, 70) once past 300 across or 220 down.
void AIGetCascadePos(int* x, int* y, int w, int h);
// Starts the cascade again at (100, 100).
void ResetCascadePos();
// Outer top-left that puts a w x h requester under the pointer, on its monitor.
void AIReqPointerPos(int* x, int* y, int w, int h);

// A panel along the bottom (the layer panel): shown, not docked nor
// maximized, not a display window, wider than tall, its lower edge within a few pixels of the lower
// edge of the free area the docks leave, or below it; or at least three
// quarters as wide as the free area with its lower edge in the area's lowest
// quarter.
bool AIAlongTheBottom(HReq const* req);
// The row where the outer rectangle (x, y, w, h) of req has to end to lie
// above every panel along the bottom, other than req, that its columns meet
// and that begins above its lower edge: the highest top of such a panel, or
// y + h when there is none.
int AIEndAboveBottomPanels(HReq const* req, int x, int y, int w, int h);
// A panel restored at start whose lower part lies across a panel along the
// bottom ends above it: moved up within the free area and, where the area is
// too short, made shorter as a drag of its lower border would (down to the
// height the panel accepts). One that still runs across it then (too tall, or
// of a fixed size) is raised in front of it. A requester that is docked,
// maximized or itself along the bottom stays as it is.
void AIHoldAboveBottomPanels(HReq* req);

// Maximizes the requester on the free area (asking with 120, handing the new
// inner rectangle with 105); 0 when its panel refuses.
int AIMaximizeReq(HReq* req);
// Leaves the maximized state: asks with 121 and, when the panel agrees and the
// requester is still maximized, turns the restore gadget back into the
// maximize gadget and hands the saved normal rectangle with 105. Returns 1.
int RestoreMaximizedReq(HReq* req);
// The restore gadget becomes the maximize gadget (AIMaximizable) or the other
// way (AIMinimizable); the title band is laid out and drawn again. 1.
int AIMaximizable(HReq* req);
int AIMinimizable(HReq* req);
// A press on the title bar: a double click maximizes or restores (with the
// gadget for it), otherwise the title-bar drag runs and 108 reports the new
// position. 1, or 0 for an invalid requester.
int AIDragReq(HReq* req);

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

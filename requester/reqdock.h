// Docking of requesters: requesters glued to an edge of the main window or
// filling the area the edge docks leave free, laid out again whenever one is
// added, removed or resized, or the window changes size.
#pragma once

struct HReq;

// Dock sides.
enum : int {
    kDockTop = 1,
    kDockBottom = 2,
    kDockLeft = 4,
    kDockRight = 8,
    kDockFill = 16,
};

// Opens a docked requester (no title bar, close or depth gadget; priority
// 10000) in the dock order given by order and side, w x h inside (0: the free
// area's size), and lays out the dock. Null when it cannot be opened.
HReq* AllocDockReqEx(int order, int side, int w, int h, int (*msgfn)(HReq*, int, void*), int extra);
HReq* AllocDockReq(int order, int side, int w, int h, int (*msgfn)(HReq*, int, void*));
// Takes the requester out of the dock and lays out the rest; ignores a
// requester that is not docked.
void RemoveReqDock(HReq* req);
// The width and height the docked requester asks for inside its band; 0 when
// the requester is not docked.
int ResizeDockReq(HReq* req, int w, int h);
// Lays out every shown docked requester: each gets message 111 with its new
// inner rectangle when its place changes. Nothing while the program quits.
void ResizeReqDocking();
// The free area (left, top, width, height) that every docked requester, shown
// or not, leaves.
void CalcDockingZone(int* left, int* top, int* width, int* height);
// 0, 0 and the main window's width and height.
void GetDisplayLimits(int* x, int* y, int* w, int* h);
// Whether the requester is docked.
bool IsDockedReq(const HReq* req);

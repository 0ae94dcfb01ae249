// Moving a requester on the screen, and the press on its background.
#pragma once

struct HReq;

// Moves the requester's top-left corner to the screen point (x, y); with
// free = 0 the requester is first kept reachable on the window. Returns 1.
int HMoveReqEx(HReq* req, int x, int y, int free);
int HMoveReq(HReq* req, int x, int y);
// The top-left corner (x, y) of a requester of outer size w x h kept
// reachable on the window, as HMoveReqEx with free = 0 keeps it.
void HReachableCorner(int* x, int* y, int w, int h);
// The background-press function of every requester: a press in a border zone
// of a resizable requester resizes it (1); any other press goes to the gadget
// function as input 18 (0).
int DefaultReqFunction(HReq* req, int x, int y);

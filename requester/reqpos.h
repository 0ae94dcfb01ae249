// Reading and setting a panel's place and size through the call interface.
// Positions are the content area's top-left on the screen; sizes its size.
#pragma once

struct HReq;

// The inner position; 1. For an invalid requester: half the screen size less
// 100 each way, 0. Either pointer may be null.
int AIGetReqPos(HReq* req, int* x, int* y);
// The outer top-left when outer is not 0, else as AIGetReqPos.
int AIGetReqPosEx(HReq* req, int* x, int* y, int outer);
// The inner size; 1, or 0 leaving the outputs for an invalid requester.
int AIGetReqSize(HReq* req, int* w, int* h);
// The saved normal rectangle while maximized, else the current one.
int AIGetReqNormalPos(HReq* req, int* x, int* y);
int AIGetReqNormalSize(HReq* req, int* w, int* h);
// The maximized flag.
int AIIsMaximized(HReq* req);
// Moves the content's top-left to (x, y) (free 0 keeps the requester
// reachable), then sends 108 in mode 1; 1, or 0 for an invalid requester.
int AIMoveReq(HReq* req, int x, int y, int free);
// A new inner rectangle. While maximized, outside a maximize message, it is
// kept as the normal rectangle and the panel is asked (121) to leave the
// maximized state. 0 when the new image cannot be had, else 1.
int AIResizeReq(HReq* req, int x, int y, int w, int h);
// Depth changes of a valid requester.
void AIReqToFront(HReq* req, int flash);
void AIReqToBack(HReq* req);
void AIChangeReqDepthPriority(HReq* req, int priority);

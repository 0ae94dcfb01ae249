// Docking of requesters: the free area left by docked requesters.
#pragma once

struct HReq;

// The free area of the screen (left, top, width, height) that docked
// requesters leave; the outputs hold the whole screen on entry.
void CalcDockingZone(int* left, int* top, int* width, int* height);
// Takes the requester out of any docking.
void RemoveReqDock(HReq* req);

// Grab events: requesters that asked for the pointer position or for ticks
// get them through their gadget-work slot.
#pragma once

struct HReq;

// With a requester: its gadget-work slot with kind 7 when its coordinates grab
// bit is set (GereReqGrabCoords), or with kind 6 when a ticks bit is set
// (GereReqGrabTicks). With null: every requester in creation order.
void GereReqGrabCoords(HReq* req);
void GereReqGrabTicks(HReq* req);
// Sets or clears the coordinates grab bit; 1.
int AISetGrabCoords(HReq* req, int on);
// Mode 0 clears both ticks bits; otherwise bit 0 sets the ticks bit and bit 1
// the no-wait bit. 1.
int AISetGrabTicks(HReq* req, int mode);

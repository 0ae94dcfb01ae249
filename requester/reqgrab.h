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
// Its tick (the gadget-work slot with kind 6), then a wait is asked to end
// when its next one is due (platform/waketime.h): at the time its handler gave
// with AISetTickDue during the tick, else at once with the no-wait bit and
// after a brief wait (kBriefWait) without, as long as it still asks for ticks.
void SendTick(HReq* req);
// For a ticks handler, during its tick: the next tick is due at `time`
// (seconds of nOS::CurrentTime's clock); +infinity: none before input comes.
void AISetTickDue(HReq* req, double time);

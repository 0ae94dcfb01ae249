// Pointer coordinates and ticks sent to the requesters that grab them.
//
// Until grabbing exists no requester asks for them: nothing is sent.
#pragma once

struct HReq;

// Pointer coordinates to every grabbing requester (null), or to one.
inline void GereReqGrabCoords(HReq* req)
{
    (void)req;
}
// Tick events to every grabbing requester (null), or to one.
inline void GereReqGrabTicks(HReq* req)
{
    (void)req;
}

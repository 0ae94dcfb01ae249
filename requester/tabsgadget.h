// The tabs gadget.
#pragma once

struct HMenu;
struct HReq;

// Draws the gadget into the requester's image; returns 1.
int TraceTabsButton(HReq* req, HMenu* menu);

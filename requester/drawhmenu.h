// Drawing gadgets into their requester's image.
#pragma once

struct HMenu;
struct HReq;

// Draws a gadget into the requester's image; returns 1.
int DrawHMenu(HReq* req, HMenu* menu);
// Draws every system and user gadget of the requester into its image.
void TraceReqMenuList(HReq* req);
// Draws a gadget with its own draw function, or DrawHMenu without one.
int DrawMenu(HReq* req, HMenu* menu);

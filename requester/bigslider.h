// The big slider gadget.
#pragma once

struct HMenu;
struct HReq;

// Draws the gadget into the requester's image; returns 1.
int TraceSliderButton(HReq* req, HMenu* menu);

// Keeping a maximized requester on the free area after it changed.
#pragma once

struct HReq;

// For a maximized requester: when the free area (widened by one pixel on every
// side) is no longer its outer rectangle, message 105 asks the panel to take
// the matching inner rectangle. 1 for a maximized requester, 0 otherwise.
int AIFixMaximizeReq(HReq* req);

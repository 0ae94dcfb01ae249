// Help bubbles.
//
// Until help bubbles exist none opens.
#pragma once

struct HMenu;
struct HReq;

// Opens the bubble of a gadget at the pointer; the bubble requester, or null.
inline HReq* FaitBubble(HReq* req, HMenu* g)
{
    (void)req, (void)g;
    return nullptr;
}

// A new user gadget in a requester.
#pragma once

struct HMenu;
struct HReq;

// A zero-filled gadget with the id, no pointer shape (-1) and a fresh unique
// id, appended to the requester's gadgets; nothing is drawn. Null for a
// missing or invalid requester or an id of 0.
HMenu* AllocReqButton(HReq* req, int id);

// A new user gadget in a requester.
#pragma once

struct HMenu;
struct HReq;

// A zero-filled gadget with the id, no pointer shape (-1) and a fresh unique
// id, appended to the requester's gadgets under the gadget lock; nothing is
// drawn. An open text field of the requester is closed first (input 0). Null
// for a missing or invalid requester, an id of 0, or a requester closed by
// that field's report.
HMenu* AllocReqButton(HReq* req, int id);

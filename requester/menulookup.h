// Finding gadgets of a requester: by id, by unique id and by point. The system
// gadgets are searched first, then the user gadgets in creation order.
#pragma once

struct HMenu;
struct HReq;

// The system gadget with the id, walking up to the terminator.
HMenu* ChercheMenu(HMenu* sysMenus, int id);
HMenu* ChercheBoutonReq(HReq* req, int id);
HMenu* ReqFindUniqueID(HReq* req, int uniqueId);
// The gadget under an image point (left < x <= right, top < y <= bottom),
// decorations excluded.
HMenu* TrouveMenuReq(int x, int y, HReq* req);
// Calls fn with the id of every user gadget in creation order and returns the
// first non-zero answer; 0 when every answer was 0.
int EnumButtonReq(HReq* req, int (*fn)(HReq*, int id, void* data), void* data);

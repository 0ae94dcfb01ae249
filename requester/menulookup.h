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

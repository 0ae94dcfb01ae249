/*
 * Finds gadgets through one shared search that takes the test as a parameter, so the lookups by
 * id, unique id and point agree on the search order. The enumeration works on ids instead of
 * gadget pointers, which lets its callback change the requester.
 */
#include "requester/menulookup.h"

#include "core/array.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

#include <vector>

namespace {

template <class Match>
HMenu* Find(HReq* req, Match match)
{
    if (!req)
        return nullptr;
    // The system gadgets form an array ended by id 0, while the user gadgets are a counted list
    // that may hold null entries.
    if (req->sysMenus)
        for (HMenu* m = req->sysMenus; m->id != 0; ++m)
            if (match(m))
                return m;
    if (req->menus)
        for (int i = 0; i < req->menus->Count(); ++i) {
            HMenu* m = static_cast<HMenu*>((*req->menus)[i]);
            if (m && match(m))
                return m;
        }
    return nullptr;
}

} // namespace

HMenu* ChercheMenu(HMenu* sysMenus, int id)
{
    if (sysMenus)
        for (HMenu* m = sysMenus; m->id != 0; ++m)
            if (m->id == id)
                return m;
    return nullptr;
}

HMenu* ChercheBoutonReq(HReq* req, int id)
{
    return Find(req, [id](HMenu* m) { return m->id == id; });
}

HMenu* ReqFindUniqueID(HReq* req, int uniqueId)
{
    return Find(req, [uniqueId](HMenu* m) { return m->uniqueId == uniqueId; });
}

HMenu* TrouveMenuReq(int x, int y, HReq* req)
{
    return Find(req, [x, y](HMenu* m) {
        // Hidden gadgets are passed over as well, so a gadget beneath one can still be hit.
        return !(m->kind & (kMenuDecoration | kMenuHidden)) && m->left < x && x <= m->right && m->top < y &&
               y <= m->bottom;
    });
}

int EnumButtonReq(HReq* req, int (*fn)(HReq*, int id, void* data), void* data)
{
    if (!req || !req->menus)
        return 0;
    // The ids first: fn may add or remove gadgets.
    std::vector<int> ids;
    for (int i = 0; i < req->menus->Count(); ++i)
        if (HMenu* m = static_cast<HMenu*>((*req->menus)[i]))
            ids.push_back(m->id);
    int const reqId = req->id;
    for (int id : ids) {
        // The callback may have closed the requester, so it is checked against the id saved
        // beforehand, without reading through the pointer.
        if (!IsValidReq(req, reqId))
            break;
        if (int r = fn(req, id, data))
            return r;
    }
    return 0;
}

#include "requester/menulookup.h"

#include "core/array.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

namespace {

template <class Match>
HMenu* Find(HReq* req, Match match)
{
    if (!req)
        return nullptr;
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
        return !(m->kind & kMenuDecoration) && m->left < x && x <= m->right && m->top < y && y <= m->bottom;
    });
}

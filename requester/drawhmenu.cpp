#include "requester/drawhmenu.h"

#include "core/array.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

int DrawHMenu(HReq*, HMenu*)
{
    return 1;
}

int DrawMenu(HReq* req, HMenu* menu)
{
    return menu->drawFunction ? menu->drawFunction(req, menu) : DrawHMenu(req, menu);
}

void TraceReqMenuList(HReq* req)
{
    if (req->sysMenus)
        for (HMenu* m = req->sysMenus; m->id != 0; ++m)
            DrawMenu(req, m);
    if (req->menus)
        for (int i = 0; i < req->menus->Count(); ++i)
            if (HMenu* m = static_cast<HMenu*>((*req->menus)[i]))
                DrawMenu(req, m);
}

#include "requester/allocreqbutton.h"

#include "core/array.h"
#include "core/uniqueid.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"

#include <new>

HMenu* AllocReqButton(HReq* req, int id)
{
    if (!req || id == 0 || !IsValidReq(req) || !req->menus)
        return nullptr;
    AIMenu_Lock();
    HMenu* menu = new (std::nothrow) HMenu();
    if (menu) {
        menu->id = id;
        menu->mouseShape = -1;
        menu->uniqueId = GetUniqueID();
        req->menus->Append(menu);
    }
    AIMenu_Unlock();
    return menu;
}

/*
 * Appends a new gadget to a requester, first closing a text field that is open there.
 */
#include "requester/allocreqbutton.h"

#include "core/uniqueid.h"
#include "project/himage.h"
#include "core/array.h"
#include "core/uniqueid.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/textfieldclose.h"

#include <new>

HMenu* AllocReqButton(HReq* req, int id)
{
    if (!req || id == 0 || !IsValidReq(req) || !req->menus)
        return nullptr;
    if (HImage.activeReq == req && HImage.activeMenu) {
        int const reqId = req->id;
        CloseTMenu(HImage.activeMenu, req, 0);
        // Closing reports to the requester's code, which may free the requester; the id saved
        // before the call also tells a new requester at the same address apart.
        if (!IsValidReq(req, reqId))
            return nullptr;
    }
    cMenuLockGuard lock;
    HMenu* menu = new (std::nothrow) HMenu();
    if (menu) {
        menu->id = id;
        menu->mouseShape = -1;
        menu->uniqueId = GetUniqueID();
        req->menus->Append(menu);
    }
    return menu;
}

#include "requester/reqsyscalls.h"

#include "core/mbstring.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"
#include "requester/organizesysmenu.h"
#include "requester/reqlist.h"
#include "requester/reqslots.h"

#include <cstdlib>

int AIChangeReqResizeFlag(HReq* req, int on)
{
    if (!IsValidReq(req))
        return 0;
    HMenu* active = ChercheMenu(req->sysMenus, kSysResize);
    HMenu* inactive = ChercheMenu(req->sysMenus, kSysNoResize);
    if ((on && active) || (!on && inactive))
        return 1;
    HMenu* corner = on ? inactive : active;
    if (!corner)
        return 0;
    corner->id = on ? kSysResize : kSysNoResize;
    OrganizeSysMenu(req);
    req->RedrawBG();
    req->RedrawButtons();
    if (req->refreshFunction)
        req->refreshFunction(req, 0, 0, req->width, req->height);
    req->resizeFunction = on ? FoncResizeAIReq : nullptr;
    return 1;
}

int AIRenameReq(HReq* req, char const* title)
{
    if (!IsValidReq(req))
        return 0;
    HMenu* bar = ChercheMenu(req->sysMenus, kSysTitle);
    if (!bar)
        return 0;
    bar->labelFlags |= kLabelReqCentred;
    std::free(bar->label);
    bar->label = CopyMenuText(title);
    TraceReqHMenuScreen(bar, req);
    return 1;
}

int AIRenameReq(HReq* req, cWString const& title)
{
    return AIRenameReq(req, cMBString(title).Chars());
}

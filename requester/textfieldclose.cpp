/*
 * Ends the editing of a text field, redraws it and reports the closing code to the requester.
 */
#include "requester/textfieldclose.h"

#include "project/himage.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

int CloseTMenu(HMenu* g, HReq* req, int code)
{
    if (!g || !req)
        return 0;
    if (g->text)
        g->text->cursor = -1;
    // Cleared before the gadget function runs, so a field opened there stays the active one.
    if (HImage.activeMenu == g) {
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
    }
    TraceReqHMenuScreen(g, req);
    return req->gadgetFunction ? req->gadgetFunction(req, g, code) : 0;
}

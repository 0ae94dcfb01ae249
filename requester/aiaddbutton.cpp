#include "requester/aiaddbutton.h"

#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"

namespace {

HMenu* AddTypeButton(HReq* req, int id, int x, int y, int w, int h, char const* label, unsigned kind)
{
    if (!req || ChercheBoutonReq(req, id))
        return nullptr;
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return nullptr;
    if (w < 1)
        w = 19;
    if (h < 1)
        h = 16;
    g->left = std::int16_t(x + req->innerLeft);
    g->right = std::int16_t(g->left + w);
    g->top = std::int16_t(y + req->innerTop);
    g->bottom = std::int16_t(g->top + h);
    g->kind = kind | kMenuImmediate | kMenuRightButton;
    g->label = CopyMenuText(label);
    g->labelFlags = kLabelCentred;
    return g;
}

int Add(HReq* req, int id, int x, int y, int w, int h, char const* label, unsigned kind, int type)
{
    HMenu* g = AddTypeButton(req, id, x, y, w, h, label, kind);
    if (!g)
        return 0;
    g->type = type;
    TraceReqHMenuScreen(g, req);
    return 1;
}

} // namespace

int AIAddButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, 0, kButtonTypePlain);
}

int AIAddActionButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuAction, kButtonTypeAction);
}

int AIAddStatButton(HReq* req, int id, int x, int y, int w, int h, char const* label)
{
    return Add(req, id, x, y, w, h, label, kMenuStat, kButtonTypeStat);
}

int AIChangeStatButton(HReq* req, int id, int on)
{
    HMenu* g = ChercheBoutonReq(req, id);
    if (!g)
        return 0;
    if (on)
        SelectMenuReq(req, g);
    else
        DeselectMenuReq(req, g);
    return 1;
}

int AIGetCheckBox(HReq* req, int id)
{
    HMenu* g = ChercheBoutonReq(req, id);
    return g && (g->kind & kMenuSelected) ? 1 : 0;
}

int AIGetButtonType(HReq* req, int id)
{
    HMenu* g = ChercheBoutonReq(req, id);
    return g ? g->type : -1;
}

#include "requester/tabsgadget.h"

#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/reqrefresh.h"

#include <new>

HMenu* AllocTabs(HReq* req, int id, int x, int y, int w, int h, int selected, const cArray<cWString>& titles,
                 int (*function)(HReq*, HMenu*))
{
    HTabs* tabs = new (std::nothrow) HTabs();
    if (!tabs)
        return nullptr;
    tabs->selected = selected;
    tabs->titles = titles;
    HMenu* g = AllocReqButton(req, id);
    if (!g) {
        delete tabs;
        return nullptr;
    }
    g->left = std::int16_t(x);
    g->top = std::int16_t(y);
    g->right = std::int16_t(x + w);
    g->bottom = std::int16_t(y + h);
    g->kind = kMenuFlat | kMenuQuiet;
    g->tabs = tabs;
    g->tabsFunction = function;
    TraceTabsButton(req, g);
    AfficheMenu(req, g);
    return g;
}

int ChangeTabs(HReq* req, HMenu* g, int index)
{
    if (!g || !g->tabs)
        return 0;
    g->tabs->selected = index;
    TraceTabsButton(req, g);
    AfficheMenu(req, g);
    if (g->tabsFunction)
        g->tabsFunction(req, g);
    return 1;
}

// Until its own look exists, drawn as a plain gadget.
int TraceTabsButton(HReq* req, HMenu* menu)
{
    return DrawHMenu(req, menu);
}

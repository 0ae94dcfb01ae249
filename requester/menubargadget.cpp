#include "requester/menubargadget.h"

#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/reqrefresh.h"

#include <new>

HMenu* AllocMenuBar(HReq* req, int id, int x, int y, int w, int h, const cArray<cWString>& titles,
                    int (*function)(HReq*, HMenu*), int underline)
{
    HMenuBar* bar = new (std::nothrow) HMenuBar();
    if (!bar)
        return nullptr;
    bar->titles = titles;
    bar->underline = underline;
    HMenu* g = AllocReqButton(req, id);
    if (!g) {
        delete bar;
        return nullptr;
    }
    g->left = std::int16_t(x);
    g->top = std::int16_t(y);
    g->right = std::int16_t(x + w);
    g->bottom = std::int16_t(y + h);
    g->kind = kMenuFlat | kMenuQuiet;
    bar->openX = g->left;
    bar->openY = g->top;
    bar->openWidth = w;
    bar->openHeight = h;
    g->menuBar = bar;
    g->menuBarFunction = function;
    TraceMenuBarButton(req, g);
    AfficheMenu(req, g);
    return g;
}

// Until its own look exists, drawn as a plain gadget.
int TraceMenuBarButton(HReq* req, HMenu* menu)
{
    return DrawHMenu(req, menu);
}

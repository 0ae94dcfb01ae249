#include "requester/menubargadget.h"

#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/headless.h"
#include "platform/textdrawing.h"
#include "raster/invert.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/waitmove.h"

#include <algorithm>
#include <new>

namespace {

int CellWidth(cWString const& title)
{
    return StringLength(title) + 16;
}

// The gadget drawn into the image only: its draw function.
int DrawMenuBar(HReq* req, HMenu* g)
{
    DrawHMenu(req, g);
    HMenuBar const* bar = g->menuBar;
    RGBABlock* img = req ? req->image : nullptr;
    if (!bar || !img)
        return 1;
    if (bar->underline)
        HRectBlock(img, g->left, g->bottom, g->right, g->bottom, nPixel::Make(255, 80, 80, 80));
    Pixel const ink = AIGUIColor()->mGadgetTextOutside;
    int cell = g->left;
    for (int i = 0; i < bar->titles.Count(); ++i) {
        cWString const& title = bar->titles[i];
        int const width = CellWidth(title);
        int const text = cell + 8;
        HTextClipTrans(img, text, g->bottom - 11, title, ink, g->left, g->top, g->right, g->bottom);
        if (i == bar->selected && cell < g->right)
            HNotBlock(img, text - 8, g->top, std::min<int>(g->right, text + StringLength(title) + 8), g->bottom);
        cell += width;
    }
    return 1;
}

bool EscapeOrSpace(cWString const& keys)
{
    return keys.Search(0, keys.Length(), L'\x1b') >= 0 || keys.Search(0, keys.Length(), L' ') >= 0;
}

// The bar found again by its id after a call out; null when the requester, the
// gadget or its record changed.
HMenu* Again(HReq* req, int reqId, int id)
{
    if (!IsValidReq(req, reqId))
        return nullptr;
    HMenu* g = ChercheBoutonReq(req, id);
    return g && g->menuBar ? g : nullptr;
}

// Whether the pointer lies on a title of the bar other than title.
bool OnOtherTitle(HReq* req, HMenu const* g, int title)
{
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    if (y <= g->top || y > g->bottom)
        return false;
    int const under = MenuBarTitleAt(g, x - g->left, nullptr, nullptr);
    return under >= 0 && under != title;
}

void Unmark(HReq* req, int reqId, int id)
{
    if (HMenu* g = Again(req, reqId, id)) {
        g->menuBar->selected = -1;
        TraceMenuBarButton(req, g);
    }
}

} // namespace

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
    g->pressHook = GereMenuBar;
    g->drawFunction = DrawMenuBar;
    TraceMenuBarButton(req, g);
    return g;
}

int TraceMenuBarButton(HReq* req, HMenu* g)
{
    if (!req || !g)
        return 0;
    DrawMenuBar(req, g);
    AfficheMenu(req, g);
    return 1;
}

int MenuBarTitleAt(HMenu const* g, int x, int* start, int* width)
{
    if (!g || !g->menuBar)
        return -1;
    int cell = 0;
    cArray<cWString> const& titles = g->menuBar->titles;
    for (int i = 0; i < titles.Count(); ++i) {
        int const w = CellWidth(titles[i]);
        if (cell <= x && x < cell + w) {
            if (start)
                *start = cell;
            if (width)
                *width = w;
            return i;
        }
        cell += w;
    }
    return -1;
}

int GereMenuBar(HReq* req, HMenu* g, int button)
{
    if (button == 2)
        return 0;
    if (!req || !g || !g->menuBar)
        return 1;
    int const reqId = req->id, id = g->id;
    GetKeyboardString();
    for (;;) {
        int x = 0, y = 0;
        PointerInReq(req, &x, &y);
        if (y <= g->top || y > g->bottom)
            break;
        int start = 0, width = 0;
        int const title = MenuBarTitleAt(g, x - g->left, &start, &width);
        if (title < 0)
            break;
        HMenuBar* bar = g->menuBar;
        bar->selected = title;
        TraceMenuBarButton(req, g);
        bar->openX = g->left + start;
        bar->openY = g->top;
        bar->openWidth = width;
        bar->openHeight = g->bottom - g->top;
        int const chosen = g->menuBarFunction ? g->menuBarFunction(req, g) : 0;
        HMenu* again = Again(req, reqId, id);
        if (again != g || again->menuBar != bar) {
            Unmark(req, reqId, id);
            return 1;
        }
        bool const ended = EscapeOrSpace(GetKeyboardString());
        if (chosen || ended || Final)
            break;
        // A menu left for another title of the bar opens that title's menu at
        // once: a pointer that got there in one move brings no further event.
        if (OnOtherTitle(req, g, title))
            continue;
        // Without a display nobody moves the pointer once the queued input
        // is used up.
        if (PlatformHeadless() && !HeadlessInputPending() && !BoutonG && !BoutonD)
            break;
        WaitMove(1);
        if (!(g = Again(req, reqId, id)))
            return 1;
    }
    GetKeyboardString();
    Unmark(req, reqId, id);
    return 1;
}

/*
 * Repaints requesters at several scales: the gadgets of one, one as a whole, or all of them
 * together with the desktop. The gadget walks go through EachMenu, which hands system and user
 * gadgets alike to a step. RedrawAll gives each requester the scheme's background and then takes
 * it through the same steps as Redraw. The last two functions retrace single gadgets in place:
 * those with a shortcut action, and the active one.
 */
#include "core/array.h"
#include "platform/mousechange.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "requester/aiguicolor.h"
#include "requester/bigslider.h"
#include "requester/caretblink.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menubargadget.h"
#include "requester/organizesysmenu.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/screenclip.h"
#include "requester/tabsgadget.h"
#include "requester/workgauge.h"

namespace {

// The first of tabs, slider and menuBar that is set decides how the gadget is traced, so the order
// of the tests matters when more than one is set.
void DrawAndShow(HReq* req, HMenu* m)
{
    if (m->tabs)
        TraceTabsButton(req, m);
    else if (m->slider)
        TraceSliderButton(req, m);
    else if (m->menuBar)
        TraceMenuBarButton(req, m);
    else
        TraceReqHMenu(m, req);
    AfficheMenu(req, m);
}

void RefreshWhole(HReq* req)
{
    if (req->refreshFunction)
        req->refreshFunction(req, 0, 0, req->width, req->height);
}

// Calls step for every system gadget, then every user gadget of the requester.
template <class Step>
void EachMenu(HReq* req, Step step)
{
    // System gadgets are an array that ends at the entry with id 0; user gadgets are a counted
    // list whose null slots are skipped.
    if (req->sysMenus)
        for (HMenu* m = req->sysMenus; m->id != 0; ++m)
            step(m);
    if (req->menus)
        for (int i = 0; i < req->menus->Count(); ++i)
            if (HMenu* m = static_cast<HMenu*>((*req->menus)[i]))
                step(m);
}

} // namespace

void HReq::RedrawButtons()
{
    // The lock covers the drawing of all gadgets; the refresh of the full rectangle waits until it
    // is released.
    AILockReqRefresh(this);
    EachMenu(this, [this](HMenu* m) { DrawAndShow(this, m); });
    AIUnlockReqRefresh(this);
    RefreshWhole(this);
}

void HReq::Redraw()
{
    RedrawBG();
    OrganizeSysMenu(this);
    RedrawButtons();
    RefreshWhole(this);
}

void HReq::RedrawAll()
{
    // The pointer is changed only while sgLockChange is 0, and the value that MouseChange returned
    // is put back at the end.
    const bool busy = cPushMouse::sgLockChange == 0;
    const int old = busy ? MouseChange(2) : 0;
    const cAIGUIColor& scheme = *AIGUIColor();
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq* req = static_cast<HReq*>(sgReqList[i]);
        req->background = scheme.mReqBackground;
        req->RedrawBG();
        OrganizeSysMenu(req);
        req->RedrawButtons();
        RefreshWhole(req);
    }
    if (HImage.screen)
        HClipClipRectScreen(HImage.firstReq, HImage.screen, 0, 0, HImage.screen->width, HImage.screen->height,
                            scheme.mDesktopBackground);
    if (busy)
        MouseChange(old);
}

void ReDrawAll()
{
    HReq::RedrawAll();
}

void RetraceAllShortcutButton()
{
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq* req = static_cast<HReq*>(sgReqList[i]);
        EachMenu(req, [req](HMenu* m) {
            if (m->shortcutAction)
                TraceReqHMenuScreen(m, req);
        });
    }
}

void GereClignoteBoutonActif()
{
    // The active requester may have been freed since it was stored, so it is checked before the
    // gadget is used.
    if (HImage.activeMenu && HImage.activeReq && IsValidReq(HImage.activeReq)) {
        TraceReqHMenuScreen(HImage.activeMenu, HImage.activeReq);
        WakeForCaret(HImage.activeMenu);
    }
}

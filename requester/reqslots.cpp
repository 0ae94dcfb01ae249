/*
 * Translates input and window actions on a requester into messages to its panel. One function
 * sorts presses and other events by kind and leads them to the system gadgets, the user gadgets or
 * a drag on the free area; others answer moves, resizes, depth changes and keys. A panel may close
 * the requester or rebuild its gadgets while it handles a message. For that reason the id is saved
 * before sending, and requester and gadget are looked up again before they are used. The position
 * of the last press and the end of the last handling are shared by all requesters for telling
 * double clicks.
 */
#include "requester/reqslots.h"

#include "core/wstring.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/gadgetsenders.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/organizesysmenu.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqrefresh.h"
#include "requester/reqresize.h"
#include "requester/waitmove.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The double-click memory: the last left press on a gadget and the end of
// the last gadget handling.
int sgLastPressX = std::numeric_limits<int>::min() / 2;
// Half the smallest int is far from any pointer position, yet subtracting it from one does not
// overflow.
int sgLastPressY = std::numeric_limits<int>::min() / 2;
double sgLastHandlingEnd = -1e9;

constexpr int kDoubleClickReach = 7;

// The time runs from the end of the previous gadget handling, not from the previous press, so a
// slow handler does not use up the double-click time.
bool DoubleClick()
{
    return std::abs(ReelX - sgLastPressX) <= kDoubleClickReach && std::abs(ReelY - sgLastPressY) <= kDoubleClickReach &&
           fCurrentTime() - sgLastHandlingEnd <= VLDoubleClickTime();
}

// The record of a gadget message for the pointer now.
AIGadgetMsg GadgetMsg(HReq* req, HMenu* g, int kind, int doubleClick)
{
    // The pointer is read anew on each call, so a record is built again before a message that
    // should carry the current position. The sign of kind is dropped.
    AIGadgetMsg m = PointerMsg(req, g->left, g->top, std::abs(kind));
    m.id = g->id;
    m.doubleClick = doubleClick;
    return m;
}

// A record on the requester's own area: the pointer relative to the content area.
AIGadgetMsg AreaMsg(HReq* req)
{
    return PointerMsg(req, req->innerLeft, req->innerTop, PointerButtons());
}

bool ButtonHeld(int kind)
{
    return kind == 1 ? BoutonG != 0 : BoutonD != 0;
}

// A drag on the requester's own area: 116, 117 while a button is held, 118.
int AreaDrag(HReq* req)
{
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    // The outer 4 pixels on each side do not start a drag, nor does a place where a gadget is
    // found; both count as handled.
    if (x < 4 || y < 4 || x >= req->width - 4 || y >= req->height - 4)
        return 1;
    if (req->findMenuFunction && req->findMenuFunction(req, x, y))
        return 1;
    int const reqId = req->id;
    AIGadgetMsg m = AreaMsg(req);
    if (!AISendMessage(req, kAIMsgDragStart, &m) || !IsValidReq(req, reqId))
        return 0;
    for (;;) {
        // The release is tested before quitting, so a finished drag still gets its end message. A
        // drag ended by quitting, a refusal or a closed requester gets none.
        if (!BoutonG && !BoutonD) {
            m = AreaMsg(req);
            AISendMessage(req, kAIMsgDragEnd, &m);
            return 1;
        }
        if (Final)
            return 0;
        WaitMove(1);
        if (!IsValidReq(req, reqId))
            return 0;
        m = AreaMsg(req);
        if (!AISendMessage(req, kAIMsgDragMove, &m) || !IsValidReq(req, reqId))
            return 0;
    }
}

// The system gadgets of the title band.
int SystemGadget(HReq* req, HMenu* g)
{
    switch (g->id) {
    case kSysMaximize:
        AIMaximizeReq(req);
        return 1;
    case kSysRestore:
        RestoreMaximizedReq(req);
        return 1;
    case kSysResize:
        ResizeReqCorner(req);
        return 1;
    case kSysTitle:
        AIDragReq(req);
        return 1;
    case kSysTitlePopup: {
        int const reqId = req->id, uniqueId = g->uniqueId;
        // The popup opens on release, and only if the pointer is still over the gadget, so moving
        // away cancels it. The gadget is found again by its unique id because the wait may have
        // outlived the old pointer.
        while ((BoutonG || BoutonD) && !Final && IsValidReq(req, reqId))
            WaitMove(1);
        if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)))
            return 1;
        int x = 0, y = 0;
        PointerInReq(req, &x, &y);
        if (g->left <= x && x <= g->right && g->top <= y && y <= g->bottom)
            AISendMessage(req, kAIMsgTitlePopup, nullptr);
        return 1;
    }
    default:
        return 1;
    }
}

// A press (kind 1 or 2) or another input on a user gadget.
int GadgetWork(HReq* req, HMenu* g, int kind)
{
    int const reqId = req->id;
    int const uniqueId = g->uniqueId;
    auto gone = [&] { return !IsValidReq(req, reqId); };
    // Gives null both when the requester has gone and when only the gadget has; callers test
    // gone() first where the two need different results.
    auto again = [&] { return gone() ? nullptr : ReqFindUniqueID(req, uniqueId); };

    int doubleClick = 0;
    // Only left presses are compared and remembered. The comparison comes first, since it needs
    // the previous position.
    if (kind == 1) {
        doubleClick = DoubleClick() ? 1 : 0;
        sgLastPressX = ReelX;
        sgLastPressY = ReelY;
    }
    AIGadgetMsg m = GadgetMsg(req, g, kind, doubleClick);

    // A right press on a gadget that does not take it is swallowed until the button is released,
    // without a message.
    if (kind == 2 && !(g->kind & kMenuRightButton)) {
        while (BoutonD && !Final && !gone())
            WaitMove(1);
        return 1;
    }
    if (kind != 1 && kind != 2)
        return AISendMessage(req, kAIMsgGadgetUp, &m);

    if (g->kind & kMenuMiniSlider) {
        // The order is press ring, down message, slider tracking, up message. A refused down
        // message ends it before any tracking.
        NotReqHMenu(g, req);
        if (!AISendMessage(req, kAIMsgGadgetDown, &m))
            return 1;
        if (gone())
            return 0;
        if (!(g = again()))
            return 1;
        GereMiniSliderRefresh(req, g, FoncMiniSlider, FoncMiniSliderRefresh);
        if (gone())
            return 0;
        if (!(g = again()))
            return 1;
        m = GadgetMsg(req, g, kind, doubleClick);
        AISendMessage(req, kAIMsgGadgetUp, &m);
        return 1;
    }

    if (g->kind & kMenuPopup) {
        NotReqHMenu(g, req);
        SelectMenuReq(req, g);
        AISendMessage(req, kAIMsgGadgetDown, &m);
        if (gone())
            return 0;
        // If the gadget vanished during the down message, the up message still goes out with the
        // earlier record; only the deselection is then left out.
        if (g = again(); g)
            m = GadgetMsg(req, g, kind, doubleClick);
        AISendMessage(req, kAIMsgGadgetUp, &m);
        if (gone())
            return 0;
        if (!(g = again()))
            return 1;
        DeselectMenuReq(req, g);
        return 1;
    }

    // Plain gadgets get no down message. For immediate and repeat gadgets a refusal ends the
    // handling here with 0.
    if ((g->kind & (kMenuImmediate | kMenuRepeat)) && !AISendMessage(req, kAIMsgGadgetDown, &m))
        return 0;
    if (gone())
        return 0;
    if (!(g = again()))
        return 1;
    if (g->kind & kMenuImmediate) {
        // Sends a track message after each wait for as long as the pressing button is held; the
        // gadget is looked up before and after each message.
        while (ButtonHeld(kind) && !Final) {
            WaitMove(1);
            if (!(g = again()))
                break;
            m = GadgetMsg(req, g, kind, doubleClick);
            AISendMessage(req, kAIMsgGadgetTrack, &m);
            if (gone())
                return 0;
            if (!(g = again()))
                break;
        }
        if (gone())
            return 0;
        if (!(g = again()))
            return 1;
    }
    // A repeat gadget has done its work with the down message, so a press on it sends no up
    // message.
    if ((g->kind & kMenuRepeat) && kind > 0)
        return 1;
    m = GadgetMsg(req, g, kind, doubleClick);
    if (!(g->kind & (kMenuQuiet | kMenuTextBody)))
        TraceReqHMenuScreen(g, req);
    // Gadgets without any of these three flags get the up message wherever the pointer was
    // released.
    if ((g->kind & kMenuRepeat) || !(g->kind & (kMenuAction | kMenuDialog | kMenuStat)))
        return AISendMessage(req, kAIMsgGadgetUp, &m);
    int const w = g->right - g->left, h = g->bottom - g->top;
    // The record counts from the gadget's corner, so a release slightly outside still counts. For
    // a gadget from 100 to 180, w is 80 and x may run from -16 to 97; further away the panel gets
    // the away message instead.
    bool const near = m.x >= -16 && m.y >= -16 && m.x <= w + 17 && m.y <= h + 17;
    return AISendMessage(req, near ? kAIMsgGadgetUp : kAIMsgGadgetAway, &m);
}

} // namespace

int TravailMultiAIReq(HReq* req, HMenu* gadget, int kind)
{
    if (!req)
        return 0;
    // These kinds concern the requester as a whole and are handled before the gadget is tested, so
    // they may come with a null gadget. Kind 12 is the one ReqProjectChange passes.
    switch (kind) {
    case 17:
        AISendMessage(req, kAIMsgButtonDown, nullptr);
        return 1;
    case 18:
        return AreaDrag(req);
    case 12:
        AISendMessage(req, kAIMsgProjectChanged, nullptr);
        return 1;
    case 7:
    case 6: {
        AIGadgetMsg m = AreaMsg(req);
        AISendMessage(req, kind == 7 ? kAIMsgGrabCoords : kAIMsgGrabTicks, &m);
        return 1;
    }
    default:
        break;
    }
    if (!gadget)
        return 1;
    // System gadgets carry the ids -1 to -9; a panel's own gadgets may have
    // other negative ids.
    if (gadget->id < 0 && gadget->id >= kSysTitlePopup)
        return SystemGadget(req, gadget);
    int result = GadgetWork(req, gadget, kind);
    // Taken after the panel has finished, for the next double-click test; system gadgets return
    // earlier and leave it unchanged.
    sgLastHandlingEnd = fCurrentTime();
    return result;
}

HReq* MoveMultiAIReq(HReq* req, int* x, int* y)
{
    if (!req)
        return nullptr;
    int const reqId = req->id;
    if (req->maximized) {
        // While the count is raised, a call to AIResizeReq from the panel's handler resizes
        // directly instead of asking to restore again.
        ++req->maximizeQuestions;
        int const answer = AISendMessage(req, kAIMsgAskRestore, nullptr);
        if (!IsValidReq(req, reqId))
            return nullptr;
        --req->maximizeQuestions;
        // A refusal returns the requester with x and y unchanged and sends no move message.
        if (!answer)
            return req;
        req->maximized = 0;
        // The restore gadget becomes the maximize gadget in place, by its id, and the title band
        // is then laid out and drawn for it.
        if (HMenu* restore = ChercheMenu(req->sysMenus, kSysRestore)) {
            restore->id = kSysMaximize;
            OrganizeSysMenu(req);
            TraceReqSysMenu(req);
        }
    }
    // The panel sees content coordinates: outer (50, 60) with an offset of (4, 20) is sent as (54,
    // 80). It may change the position, or name another requester to be moved, or none.
    AIReqMoveMsg move{*x + req->innerLeft, *y + req->innerTop, 0, req, ReelX, ReelY};
    AISendMessage(req, kAIMsgMoved, &move);
    if (!IsValidReq(req, reqId))
        return nullptr;
    HReq* target = move.req;
    // The way back uses the offsets of the requester now named, since its frame may differ from
    // that of the first.
    if (!target || !IsValidReq(target))
        return nullptr;
    *x = move.x - target->innerLeft;
    *y = move.y - target->innerTop;
    return target;
}

int DepthMultiAIReq(HReq* req)
{
    int const reqId = req->id;
    // The panel is asked first, and the depth changes only if it agrees and the requester still
    // exists afterwards.
    if (AISendMessage(req, kAIMsgAskDepth, req) && IsValidReq(req, reqId))
        DepthWindow(req);
    return 1;
}

HReq* FoncResizeAIReq(HReq* req, int* x, int* y, int* w, int* h, int edges)
{
    if (!req)
        return nullptr;
    int const reqId = req->id;
    if (req->maximized) {
        ++req->maximizeQuestions;
        int const answer = AISendMessage(req, kAIMsgAskRestore, nullptr);
        if (!IsValidReq(req, reqId))
            return nullptr;
        --req->maximizeQuestions;
        // Null stops the drag in FoncResizeReq, so a panel that wants to stay maximized cannot be
        // resized by its border.
        if (!answer)
            return nullptr;
        if (HMenu* restore = ChercheMenu(req->sysMenus, kSysRestore))
            restore->id = kSysMaximize;
        req->maximized = 0;
    }
    // Measured after the question above, because the panel may have changed the requester while
    // answering.
    int const borderW = req->width - req->innerWidth, borderH = req->height - req->innerHeight;
    int const innerX = *x + req->innerLeft, innerY = *y + req->innerTop;
    int const innerW = *w - borderW, innerH = *h - borderH;
    if (edges) {
        // The lowest bit only marks a running drag and is removed, leaving the edges.
        AIReqResizeMsg rec{innerX, innerY, innerW, innerH, edges & ~1};
        AISendMessage(req, kAIMsgResizing, &rec);
        if (!IsValidReq(req, reqId))
            return nullptr;
        int nx = rec.x, ny = rec.y;
        // The edge opposite the dragged one stays in place when the panel changes the size. With
        // innerX = 100 and innerW = 200, a left drag limited to 150 gives nx = 150, so the right
        // edge stays at 300.
        if (edges & 2)
            nx = innerX + innerW - rec.w;
        else if (edges & 4)
            nx = innerX;
        if (edges & 8)
            ny = innerY + innerH - rec.h;
        else if (edges & 16)
            ny = innerY;
        *x = nx - req->innerLeft;
        *y = ny - req->innerTop;
        *w = rec.w + borderW;
        *h = rec.h + borderH;
        return req;
    }
    // The drag is over: the panel gets the final content rectangle, at least 1 x 1, and is left to
    // apply it. FoncResizeReq does not use the null returned here.
    AIReqRectMsg rect{innerX, innerY, std::max(1, innerW), std::max(1, innerH), 0, 0};
    AISendMessage(req, kAIMsgTakeRect, &rect);
    if (IsValidReq(req, reqId) && req->maximized)
        req->maximized = 0;
    return nullptr;
}

// The key counts as handled whatever the panel answers.
int FoncScanKey(const cWString& keys, HMenu*, HReq* req, int code, int qualifiers)
{
    AIKeyMsg msg{keys, qualifiers, code};
    AISendMessage(req, kAIMsgKey, &msg);
    return 1;
}

/*
 * Takes maximized windows back to their normal rectangle and turns title-bar presses into drags
 * or, on a double click, into a switch between the two states. Going back reads the normal
 * rectangle that AIMaximizeReq stored in the requester, in inner coordinates. Messages and drags
 * can run code that frees the requester, so its id is noted first and checked with IsValidReq
 * before the requester is used again.
 */
#include "requester/reqplace.h"

#include "platform/pointerstate.h"
#include "platform/services.h"
#include "requester/aimessage.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/organizesysmenu.h"
#include "requester/ownplace.h"
#include "requester/reqinsight.h"
#include "requester/reqlist.h"
#include "requester/toolkithooks.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The last title-bar press, for the double click.
struct cTitlePress {
    int reqId = 0;
    int x = 0, y = 0;
    double time = -1e9;
} sgLastTitlePress;

// Swaps a system gadget's id and draws the title band again.
int SwapSysGadget(HReq* req, int from, int to)
{
    if (!IsValidReq(req))
        return 1;
    HMenu* g = ChercheMenu(req->sysMenus, from);
    if (!g)
        return 1;
    g->id = to;
    OrganizeSysMenu(req);
    TraceReqSysMenu(req);
    // Only the title band is redrawn: the full width, from the top to 2 pixels below the title
    // gadget.
    if (HMenu* title = ChercheMenu(req->sysMenus, kSysTitle))
        if (req->refreshFunction)
            req->refreshFunction(req, 0, 0, req->width, title->bottom + 2);
    return 1;
}

} // namespace

int RestoreMaximizedReq(HReq* req)
{
    if (!IsValidReq(req))
        return 1;
    int const reqId = req->id;
    // Counts the question as open while the window answers. The early return leaves the count
    // alone, as the requester that held it is gone.
    ++req->maximizeQuestions;
    int const answer = AISendMessage(req, kAIMsgAskRestore, nullptr);
    if (!IsValidReq(req, reqId))
        return 1;
    --req->maximizeQuestions;
    if (!answer || !req->maximized)
        return 1;
    req->maximized = 0;
    if (HMenu* restore = ChercheMenu(req->sysMenus, kSysRestore))
        restore->id = kSysMaximize;
    AIReqRectMsg rect{req->normalLeft, req->normalTop, std::max(1, int(req->normalWidth)),
                      std::max(1, int(req->normalHeight)), 0, 0};
    if (req->rowsInSight > 0) {
        // Its normal place with its controls in sight, as every placement of such a window.
        int const borderW = req->width - req->innerWidth, borderH = req->height - req->innerHeight;
        // The stored rectangle is inner, the placement wants outer. With innerLeft 4, borderW 8
        // and a normal rectangle at x 100, 200 wide, the outer one starts at 96 and is 208 wide;
        // the answer is turned back the same way.
        cPlaceRect const normal{rect.x - req->innerLeft, rect.y - req->innerTop, rect.w + borderW, rect.h + borderH};
        cPlaceRect const to = AIPlaceRowsInSight(req, normal, req->minWidth, req->minHeight);
        if (!IsValidReq(req, reqId))
            return 1;
        AIReqRectMsg fitted{to.x + req->innerLeft, to.y + req->innerTop, std::max(1, to.w - borderW),
                            std::max(1, to.h - borderH), 0, 0};
        AISendMessage(req, kAIMsgTakeRect, &fitted);
        // Fitted to the screen: its normal rectangle stays its own.
        if (IsValidReq(req, reqId))
            AISetReqOwnRect(req, rect.x, rect.y, rect.w, rect.h);
        return 1;
    }
    AISendMessage(req, kAIMsgTakeRect, &rect);
    return 1;
}

int AIMaximizable(HReq* req)
{
    return SwapSysGadget(req, kSysRestore, kSysMaximize);
}

int AIMinimizable(HReq* req)
{
    return SwapSysGadget(req, kSysMaximize, kSysRestore);
}

int AIDragReq(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    int const reqId = req->id;
    double const now = fCurrentTime();
    if (sgLastTitlePress.reqId == reqId && std::abs(ReelX - sgLastTitlePress.x) <= 7 &&
        std::abs(ReelY - sgLastTitlePress.y) <= 7 && now - sgLastTitlePress.time <= VLDoubleClickTime()) {
        if (ChercheMenu(req->sysMenus, kSysRestore)) {
            // Forgets the press, so that a quick third press starts a new pair instead of
            // switching back.
            sgLastTitlePress = cTitlePress{};
            return RestoreMaximizedReq(req);
        }
        if (ChercheMenu(req->sysMenus, kSysMaximize)) {
            sgLastTitlePress = cTitlePress{};
            AIMaximizeReq(req);
            return 1;
        }
    }
    // Noted before the drag, so that the next press is compared with where this one began, not
    // with where the drag ended.
    sgLastTitlePress = cTitlePress{reqId, ReelX, ReelY, now};
    nToolkit::DragReq(req, ChercheMenu(req->sysMenus, kSysTitle));
    if (IsValidReq(req, reqId)) {
        AIReqMoveMsg moved{req->left + req->innerLeft, req->top + req->innerTop, 1, nullptr, 0, 0};
        AISendMessage(req, kAIMsgMoved, &moved);
    }
    return 1;
}

/*
 * Takes a button press on a gadget from the first test to its final report. GereHMenuDown closes
 * another open text field, runs the press hook and then picks a path by button, id and kind: title
 * drag, text field, help, immediate call, Repeat or PlainClick. Hooks and gadget functions may
 * close the requester or rebuild its gadgets, so ids are kept in a cHandle and the gadget is
 * fetched again before further use. The gadget function sees a positive button for a press or
 * repeat step, a negative one for a completed action and 0 for the title. GereMiniSliderRefresh
 * runs a separate loop for value drags.
 */
#include "requester/gerehmenudown.h"

#include "core/wstring.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "project/himage.h"
#include "raster/invert.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/helpbubble.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/textfieldclose.h"
#include "requester/textfieldinput.h"
#include "requester/textfieldopen.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"

namespace {

// SelectMenuReq redraws these kinds whole; the others are shown selected by inverting pixels in
// the image.
constexpr std::uint32_t kRedrawnWhenSelected = kMenuStat | kMenuMiniSlider | kMenuAction | kMenuDrag | kMenuDialog;

bool Held(int button)
{
    return button == 1 ? BoutonG != 0 : BoutonD != 0;
}

// Waits until the button is released; answers the last wait result.
int WaitRelease(int button)
{
    // Stays 0 when the button is already up on entry; PlainClick passes this value to the release
    // hook.
    int last = 0;
    while (!Final && Held(button)) {
        last = WaitMove(1);
        if (last == kWaitLeftUp || (button == 2 && last == kWaitRightUp))
            break;
    }
    return last;
}

// The gadget under the pointer now.
HMenu* GadgetUnderPointer(HReq* req)
{
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    return req->findMenuFunction ? req->findMenuFunction(req, x, y) : nullptr;
}

int Work(HReq* req, HMenu* g, int input)
{
    return req->gadgetFunction ? req->gadgetFunction(req, g, input) : 0;
}

// The requester and gadget still there after a call out; the gadget found
// again by its unique id.
struct cHandle {
    // The pointer alone is not enough, as a new requester could take the same address; Get
    // compares the id as well.
    HReq* req;
    int reqId;
    int uniqueId;
    HMenu* Get() const { return IsValidReq(req, reqId) ? ReqFindUniqueID(req, uniqueId) : nullptr; }
};

// Auto-repeat: one step at once, the next after 320 ms, then one every 80 ms
// while the button is held; the end reported with -button.
int Repeat(HReq* req, HMenu* g, int button)
{
    cHandle h{req, req->id, g->uniqueId};
    if (g->pressHook) {
        if (int r = g->pressHook(req, g, button))
            return r;
        if (!(g = h.Get()))
            return 0;
    }
    Work(req, g, button);
    WaitMove(0);
    // Four waits of 4 units make the 320 ms, so one unit is 20 ms. The wait is split so that a
    // release or a closed requester is noticed in between.
    for (int i = 0; i < 4 && Held(button) && !Final && IsValidReq(req, h.reqId); ++i) {
        VLDelay(4);
        WaitMove(0);
    }
    // The gadget is fetched anew for each step, because the step before may have rebuilt it.
    while (Held(button) && !Final && (g = h.Get())) {
        Work(req, g, button);
        WaitMove(0);
        VLDelay(2);
        WaitMove(0);
        VLDelay(2);
    }
    if (!IsValidReq(req, h.reqId))
        return 0;
    if (!(g = h.Get()))
        return 0;
    Work(req, g, -button);
    if (!(g = h.Get()))
        return 0;
    NotReqHMenu(g, req);
    if (g->releaseHook)
        g->releaseHook(req, g, 1);
    return 0;
}

// A click that acts when released on the gadget.
int PlainClick(HReq* req, HMenu* g, int button)
{
    cHandle h{req, req->id, g->uniqueId};
    int const last = WaitRelease(button);
    if (!(g = h.Get()))
        return 0;
    NotReqHMenu(g, req);
    // The comparison uses the gadget found again, not the pointer from the press. Without a find
    // function nothing is under the pointer and the click is dropped.
    if (GadgetUnderPointer(req) != g)
        return 0;
    if (button == 1 && g->id == kSysDepth) {
        if (req->depthFunction)
            req->depthFunction(req);
        else
            DepthWindow(req);
        return 0;
    }
    if (button == 1 && g->id == kSysClose) {
        if (req->userCloseFunction)
            req->userCloseFunction(req);
        else if (req->closeFunction)
            req->closeFunction(req);
        // Returns without touching the requester or gadget again, since the close function may
        // have freed them.
        return 1;
    }
    if (g->releaseHook) {
        // A non-zero hook answer replaces the gadget function's; on 0 the click goes on if the
        // gadget still exists.
        if (int r = g->releaseHook(req, g, last))
            return r;
        if (!(g = h.Get()))
            return 0;
    }
    return Work(req, g, -button);
}

// A right press on a gadget that leaves the right button to help: the bubble
// while the button is held; nothing is sent.
int Help(HReq* req, HMenu* g)
{
    HReq* bubble = FaitBubble(req, g);
    // The id is kept because the bubble may be closed by something else during the wait, and it
    // must not be freed twice.
    int const bubbleId = bubble ? bubble->id : 0;
    while (BoutonD && !Final && WaitMove(1) != kWaitRightUp) {
    }
    if (bubble && IsValidReq(bubble, bubbleId)) {
        HReqOff(bubble);
        FreeHReq(bubble);
    }
    return 0;
}

} // namespace

int GereHMenuDown(HReq* req, HMenu* g, int button)
{
    if (!req || !g)
        return 0;
    if (HImage.activeMenu && HImage.activeMenu != g && HImage.activeReq) {
        // Closing the other field can call out to the panel, so the pressed gadget is looked up
        // again afterwards.
        int const reqId = req->id, uniqueId = g->uniqueId;
        CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
        if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)))
            return 0;
    }
    HImage.currentReq = req;
    if (!Held(button))
        return 0;
    cHandle h{req, req->id, g->uniqueId};
    if (g->pressHook) {
        if (g->pressHook(req, g, button))
            return 0;
        if (!(g = h.Get()))
            return 0;
    }
    if (button == 1) {
        if (g->id == kSysTitle) {
            // DragReq is left out only when the requester has both a gadget function and a move
            // function. Either way the title is then reported with input 0.
            if (!(req->gadgetFunction && req->moveFunction)) {
                nToolkit::DragReq(req, g);
                if (!(g = h.Get()))
                    return 0;
            }
            return Work(req, g, 0);
        }
        if (g->kind & kMenuTextBody) {
            OpenTMenuPosDrag(g, req);
            return 0;
        }
    } else {
        if (g->kind & kMenuTextBody) {
            // A field that is already open keeps its cursor and goes straight to the popup;
            // another one is first opened at the pointer's distance from its left edge.
            if (HImage.activeMenu != g) {
                if (HImage.activeMenu && HImage.activeReq)
                    CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
                if (!(g = h.Get()))
                    return 0;
                int x = 0, y = 0;
                PointerInReq(req, &x, &y);
                OpenTMenuPos(g, req, x - g->left);
                if (!(g = h.Get()))
                    return 0;
            }
            return PopupBoiteText(req, g);
        }
        if (!(g->kind & kMenuRightButton))
            return Help(req, g);
    }
    NotReqHMenu(g, req);
    // These kinds act on the press: the gadget function gets the positive button at once and no
    // release is awaited here.
    if (g->kind & (kMenuImmediate | kMenuPopup)) {
        if (req->gadgetFunction)
            return req->gadgetFunction(req, g, button);
        NotReqHMenu(g, req);
        return 0;
    }
    if (g->kind & kMenuRepeat)
        return Repeat(req, g, button);
    return PlainClick(req, g, button);
}

int SelectMenuReq(HReq* req, HMenu* g)
{
    if (!g)
        return -1;
    // The early return also keeps the inversion below from running twice, which would cancel
    // itself.
    if ((g->kind & kMenuQuiet) || (g->kind & kMenuSelected))
        return 0;
    g->kind |= kMenuSelected;
    if (!req)
        return 0;
    if (g->kind & kRedrawnWhenSelected) {
        TraceReqHMenu(g, req);
    } else if (req->image) {
        if ((g->kind & kMenuPopup) && !(g->kind & kMenuFlat)) {
            if (!(g->kind & kMenuTextBody)) {
                // The second inversion restores the inside of the first, so only a thin frame
                // stays inverted.
                HNotBlock(req->image, g->left + 1, g->top + 1, g->right, g->bottom);
                HNotBlock(req->image, g->left + 2, g->top + 2, g->right - 2, g->bottom - 2);
            }
        } else {
            HNotBlock(req->image, g->left + 1, g->top + 1, g->right - 1, g->bottom - 1);
        }
    }
    AfficheMenu(req, g);
    return 1;
}

void DeselectMenuReq(HReq* req, HMenu* g)
{
    if (!g || (g->kind & kMenuSelectLocked) || !(g->kind & kMenuSelected))
        return;
    g->kind &= ~kMenuSelected;
    if (req)
        TraceReqHMenuScreen(g, req);
}

int GereMiniSliderRefresh(HReq* req, HMenu* g, int (*move)(HReq*, HMenu*, int delta),
                          int (*refresh)(HReq*, HMenu*))
{
    if (!req || !g || !move)
        return 0;
    cHandle h{req, req->id, g->uniqueId};
    // The origin from which the distance is measured; it moves along as steps are applied.
    int x0 = ReelX;
    // A device that reports absolute positions (a pointer mode other than the
    // mouse's) moves the value by its own distance; the mouse's pointer is
    // hidden and counts finer.
    bool const absolute = HImage.deviceFlag > 1;
    int const oldShape = absolute ? 0 : MouseChange(5);
    SelectMenuReq(req, g);
    // Decided once, at the start: the loop follows this button to its release, and the right one
    // wins if both are down.
    bool const right = BoutonD != 0;
    // Discards keys typed earlier, so that an old Escape does not cancel the new drag.
    GetKeyboardString();
    int total = 0;
    int result = 1;
    // Shared by the exits of the loop. The gadget may be gone by then, so it is looked up before
    // being deselected, while the pointer shape is restored in either case.
    auto end = [&] {
        if (HMenu* again = h.Get())
            if ((again->kind & kMenuSelected) && !(again->kind & kMenuSelectLocked))
                DeselectMenuReq(req, again);
        if (!absolute)
            MouseChange(oldShape);
        return result;
    };
    while ((right ? BoutonD : BoutonG) && !Final) {
        cWString keys = GetKeyboardString();
        if (keys.Search(0, keys.Length(), L'\x1b') >= 0) {
            // One move by the negated total undoes the drag: after steps of 3 and 2 fully applied,
            // move gets -5.
            if (HMenu* again = h.Get())
                move(req, again, -total);
            result = 0;
            return end();
        }
        int const dx = ReelX - x0;
        // Pixels that one unit of the value takes.
        int const per = right ? 0 : (absolute ? 2 : 4);
        // With the mouse's left button 11 pixels give 2 steps; the origin then advances 8 and the
        // other 3 pixels count towards the next step. The right button turns 5 pixels into 10
        // steps and never divides, so its per of 0 does no harm.
        int const delta = right ? dx * 2 : dx / per;
        if (delta != 0) {
            int const rest = move(req, g, delta);
            // Only what was applied is counted: of 5 steps with 2 left over, 3 are added, so that
            // Escape takes back no more than that.
            total += delta - rest;
            if (!(g = h.Get()))
                return end();
            // The pointer cannot be put back here: the origin follows it,
            // keeping what the division left over.
            x0 = right ? ReelX : x0 + delta * per;
        }
        // A non-zero refresh answer leads to WaitMove(0), otherwise WaitMove(1) is used. Both
        // refresh and the wait can remove the gadget, hence the lookup that follows.
        if (refresh && refresh(req, g))
            WaitMove(0);
        else
            WaitMove(1);
        if (!(g = h.Get()))
            return end();
    }
    return end();
}

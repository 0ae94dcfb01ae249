#include "requester/gerelockwindow.h"

#include "core/wstring.h"
#include "platform/cursors.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/services.h"
#include "platform/waketime.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/allochreq.h"
#include "requester/caretblink.h"
#include "requester/contact.h"
#include "requester/depthshow.h"
#include "requester/displaylock.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/gadgetref.h"
#include "requester/gerehmenudown.h"
#include "requester/helpbubble.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/menulookup.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/reqwheel.h"
#include "requester/textfieldclose.h"
#include "requester/textfieldinput.h"
#include "requester/textfieldopen.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"
#include "requester/workgauge.h"

int LockOn = 0;

namespace {

constexpr double kBubbleDelay = 0.45;
constexpr std::uint32_t kTicks = kGrabTicks | kGrabTicksNoWait;

bool PointerChangesFrozen()
{
    return cPushMouse::sgLockChange > 0;
}

void SetShape(int shape)
{
    if (!PointerChangesFrozen())
        MouseChange(shape);
}

// The help bubble of the loop and the gadget it follows.
struct cBubble {
    HReq* req = nullptr;
    int reqId = 0;
    HMenu* gadget = nullptr;   // the gadget under the pointer, compared only
    double since = 0;

    void Close()
    {
        if (req && IsValidReq(req, reqId)) {
            HReqOff(req);
            FreeHReq(req);
        }
        req = nullptr;
    }
    void Restart() { since = fCurrentTime(); }
};

// Closes the open text field unless it is g; false when that took req away.
bool CloseOtherField(HReq* req, HMenu* g)
{
    if (!HImage.activeMenu || HImage.activeMenu == g || !HImage.activeReq)
        return true;
    int const reqId = req->id;
    CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
    return IsValidReq(req, reqId);
}

// A press on the loop's own requester.
int PressInside(HReq* req, int ev)
{
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    HMenu* g = req->findMenuFunction ? req->findMenuFunction(req, x, y) : nullptr;
    int const uniqueId = g ? g->uniqueId : 0;
    if (!CloseOtherField(req, g))
        return 0;
    if (g && !(g = ReqFindUniqueID(req, uniqueId)))
        return 0;
    if (!g) {
        if (req->backgroundFunction)
            req->backgroundFunction(req, x, y);
        return 0;
    }
    return GereHMenuDown(req, g, ev == kWaitLeftDown ? 1 : 2);
}

// Waits with the busy pointer until both buttons are up.
void Refuse()
{
    NoWay();
}

// A press outside the loop's requester: refused unless the owner answers 203
// with 42, which lets it reach the requester under the pointer.
void PressOutside(HReq* req, int ev)
{
    if (!req->messageFunction) {
        Refuse();
        return;
    }
    AIGadgetMsg m{};
    m.x = ReelFX / 65536.0;
    m.y = ReelFY / 65536.0;
    m.buttons = PointerButtons();
    m.device = &HImage.device;
    m.qualifiers = PointerQualifiers();
    int const reqId = req->id;
    if (AISendMessage(req, kAIMsgAskOutsidePress, &m) != kAIMsgTaken) {
        if (IsValidReq(req, reqId))
            Refuse();
        return;
    }
    HReq* other = nullptr;
    int id = 0;
    if (AITestContactReq(ReelX, ReelY, &other, &id) && other) {
        int const otherId = other->id;
        int x = 0, y = 0;
        PointerInReq(other, &x, &y);
        SetShape(other->mouseShapeFunction ? other->mouseShapeFunction(other, x, y) : other->mouseShape);
        HMenu* g = other->findMenuFunction ? other->findMenuFunction(other, x, y) : nullptr;
        int const uniqueId = g ? g->uniqueId : 0;
        if (CloseOtherField(other, g) && IsValidReq(other, otherId)) {
            if (!g) {
                if (other->backgroundFunction)
                    other->backgroundFunction(other, x, y);
            } else if ((g = ReqFindUniqueID(other, uniqueId))) {
                GereHMenuDown(other, g, ev == kWaitLeftDown ? 1 : 2);
            }
        }
    }
    if (IsValidReq(req, reqId))
        AISendMessage(req, kAIMsgOutsidePress, &m);
}

// Keys typed during the loop.
int Keys(HReq* req)
{
    cWString keys = GetKeyboardString();
    HMenu* field = HImage.activeMenu;
    HReq* fieldReq = HImage.activeReq;
    if (!field || !fieldReq)
        return req->scanKeyFunction ? req->scanKeyFunction(keys, nullptr, req, keycode, keyqualifier) : 0;
    cGadgetRef ref(fieldReq, field);
    int const r = GereMenuKeyString(keys, field, fieldReq, keycode, keyqualifier);
    if (r == 0 || !(field = ref.Get()))
        return 0;
    switch (r) {
    case 1:
        return CloseTMenu(field, fieldReq, 4);
    case 2: {
        bool const back = (keyqualifier & 1) != 0;
        CloseTMenu(field, fieldReq, back ? 8 : 5);
        if (HImage.activeMenu || !(field = ref.Get()))
            return 0;
        if (HMenu* next = back ? FindPrevTextMenu(fieldReq, field) : FindNextTextMenu(fieldReq, field))
            OpenTMenu(next, fieldReq);
        return 0;
    }
    case -1: {
        // Escape gives the field's text back and then reaches the panel as
        // its own key: one Escape is the panel's Cancel.
        int const reqId = req->id;
        CloseTMenu(field, fieldReq, 11);
        if (!IsValidReq(req, reqId) || !req->modal || !req->scanKeyFunction)
            return 0;
        return req->scanKeyFunction(cWString(L"\x1b"), nullptr, req, keycode, keyqualifier);
    }
    default:
        return 0;
    }
}

int Wheel(HReq* req, int ev)
{
    // The gadget under the pointer: a list scrolls, a slider or a number steps
    // where the wheel turns, and over the panel the step is the panel's. Only
    // beside it does the open text field step; the wheel is never a key.
    int const step = ev == kWaitWheelDown ? 1 : -1;
    int const id = req->id;
    if (AIWheelOverReq(req, step, PointerQualifiers()) || !IsValidReq(req, id))
        return 0;
    if (HImage.activeMenu && HImage.activeReq)
        CrementeMenuInt(HImage.activeReq, HImage.activeMenu, shift ? 1 : 0, step > 0 ? 1 : 0);
    return 0;
}

int Release(HReq* req, int ev)
{
    int x = 0, y = 0;
    if (!PointerInReq(req, &x, &y))
        return 0;
    HMenu* g = req->findMenuFunction ? req->findMenuFunction(req, x, y) : nullptr;
    if (!g)
        return 0;
    if (g->releaseHook)
        return g->releaseHook(req, g, ev);
    // The press opened the text field for typing: its release is no act of it.
    if (g->kind & kMenuTextBody)
        return 0;
    return req->gadgetFunction ? req->gadgetFunction(req, g, ev) : 0;
}

// Without a display, once the queued input is used up, the next tick ends a loop that
// takes no ticks: nobody can answer in the meantime, so it is not waited for.
bool HeadlessLastTick(HReq const* req)
{
    return PlatformHeadless() && !(req->grab & kTicks) && !BoutonG && !BoutonD && !HeadlessInputPending();
}

} // namespace

int GereLockWindow(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    int const reqId = req->id;
    HReq* const previous = HImage.lockReq;
    int const previousId = previous ? previous->id : 0;
    ++LockOn;
    bool const shapes = !PointerChangesFrozen();
    int const before = shapes ? MouseChange(0) : 0;
    int const noted = XCurrentCursor();
    HImage.lockReq = req;
    if (HImage.displayLock)
        LockDisplayOff();
    if (!IsValidReq(req, reqId)) {
        --LockOn;
        return 0;
    }
    req->modal = 1;

    cBubble bubble;
    bool mapped = true;
    int result = 0;
    // After input the next tick comes soon (the bubble's gadget, the panel's
    // ticks see what changed); after a tick the wait lasts until the time the
    // tick's work asked for (platform/waketime.h).
    bool ticked = false;
    for (;;) {
        if (!IsValidReq(req, reqId) || !req->modal || nToolkit::QuitConfirmed())
            break;
        int const ev = WaitMove((req->grab & kGrabTicksNoWait) ? (ticked ? 14 : 11)
                                : HeadlessLastTick(req)         ? 12
                                : ticked                        ? 13
                                                                : 10);
        ticked = ev == kWaitTick;
        if (!IsValidReq(req, reqId))
            break;
        int x = 0, y = 0;
        bool const on = PointerInReq(req, &x, &y) != 0;
        if (on && !mapped)
            SetShape(noted);
        mapped = on;
        HMenu* under = on && req->findMenuFunction ? req->findMenuFunction(req, x, y) : nullptr;
        bool const buttons = BoutonG || BoutonD;

        if (ev == kWaitTick && !buttons) {
            if (!bubble.req) {
                if (under != bubble.gadget) {
                    bubble.gadget = under;
                    bubble.Restart();
                } else if (under && fCurrentTime() - bubble.since > kBubbleDelay) {
                    bubble.req = FaitBubble(req, under);
                    bubble.reqId = bubble.req ? bubble.req->id : 0;
                    bubble.Restart();
                }
            } else if (under != bubble.gadget) {
                bubble.Close();
                bubble.gadget = under;
                bubble.Restart();
            }
            if (!bubble.req && bubble.gadget)
                WakeAt(bubble.since + kBubbleDelay);
        }
        if (ev == kWaitNone && (req->grab & kGrabTicksNoWait)) {
            SendTick(req);
            if (!IsValidReq(req, reqId))
                break;
        }
        if (!buttons) {
            if (under && under->id < 0)
                SetShape(0);
            else
                SetShape(req->mouseShapeFunction ? req->mouseShapeFunction(req, x, y) : req->mouseShape);
        }

        switch (ev) {
        case kWaitLeftDown:
        case kWaitRightDown:
            bubble.Close();
            if (req->left <= ReelX && ReelX <= req->right && req->top <= ReelY && ReelY <= req->bottom)
                result = PressInside(req, ev);
            else
                PressOutside(req, ev);
            bubble.Restart();
            break;
        case kWaitKeyDown:
            result = Keys(req);
            bubble.Close();
            bubble.Restart();
            break;
        case kWaitTick:
            if (HImage.activeReq == req && HImage.activeMenu) {
                TraceReqHMenuScreen(HImage.activeMenu, req);
                WakeForCaret(HImage.activeMenu);
            }
            if ((req->grab & kTicks) && IsValidReq(req, reqId))
                SendTick(req);
            break;
        case kWaitWheelUp:
        case kWaitWheelDown:
            result = Wheel(req, ev);
            break;
        case kWaitLeftUp:
        case kWaitRightUp:
            result = Release(req, ev);
            break;
        default: {
            bubble.Close();
            if (req->messageFunction && IsValidReq(req, reqId)) {
                AIGadgetMsg m = PointerMsg(req, 0, 0, PointerButtons());
                AISendMessage(req, kAIMsgModalEvent, &m);
            }
            break;
        }
        }
        if (result)
            break;
        // Without a display nobody answers once the queued input is used up.
        if (ev == kWaitTick && PlatformHeadless() && !HeadlessInputPending() && IsValidReq(req, reqId) &&
            !(req->grab & kTicks)) {
            req->modal = 0;
            break;
        }
    }

    bubble.Close();
    if (shapes)
        SetShape(noted);
    // The capture goes back to the loop around this one, when it still exists.
    HImage.lockReq = previous && IsValidReq(previous, previousId) ? previous : nullptr;
    --LockOn;
    if (shapes)
        SetShape(before);
    return result;
}

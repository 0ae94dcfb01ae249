/*
 * Turns queued input messages into the event codes that tracking and modal loops act on. WaitMove
 * takes messages from the queue, passes them to HandleMessage, and returns at the first one that
 * yields a code. Depending on the mode it first waits for input or for a tick. The other public
 * functions are loops or mappings over WaitMove, and they share the button state and the Final
 * quit flag with it.
 */
#include "requester/waitmove.h"

#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "platform/intuimessage.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "requester/aievents.h"
#include "requester/keyboardstring.h"
#include "requester/toolkithooks.h"
#include "requester/workgauge.h"

#include <cstdlib>

namespace {

// Replies to msg on each path, so the caller must not touch it afterwards. A result of 0 means the
// message was dealt with but gives the caller no event.
int HandleMessage(IntuiMessage* msg)
{
    HImage.deviceFlag = msg->PointerMode;
    FaitQualifiers(msg);
    int code = 0;
    switch (msg->Class) {
    case kMsgKey: {
        AppendKeyboardString(DeadKeyConvert(msg));
        keycode = int(msg->Code);
        keyqualifier = int(msg->Qualifier);
        if ((msg->Qualifier & kQualControl) && msg->Code == 101)
            nToolkit::Key_Iconify();
        bool release = (msg->Code & kKeyReleased) != 0;
        code = release ? kWaitKeyUp : kWaitKeyDown;
        AIReplyMsg(msg);
        if (release)
            ClearInvertMouseClick();
        return code;
    }
    case kMsgWheel:
        // Vertical movement wins: a message with both WheelY and WheelX set is reported as up or
        // down.
        if (msg->WheelY < 0)
            code = kWaitWheelDown;
        else if (msg->WheelY > 0)
            code = kWaitWheelUp;
        else if (msg->WheelX > 0)
            code = kWaitWheelRight;
        else if (msg->WheelX < 0)
            code = kWaitWheelLeft;
        break;
    case kMsgPointerMoved:
    case kMsgButton:
        code = nToolkit::GereMessageMouse(msg, 0);
        break;
    case kMsgDroppedFiles:
        // Nobody takes the files here: the list goes with the message.
        std::free(msg->FileList);
        msg->FileList = nullptr;
        break;
    default:
        break;
    }
    AIReplyMsg(msg);
    return code;
}

// Without a display nobody releases a button that queued input left held: a
// blocking wait would never end, so the buttons go up where the pointer is.
bool ReleaseHeldButtons()
{
    if (!PlatformHeadless() || (!BoutonG && !BoutonD) || HeadlessInputPending())
        return false;
    for (std::uint32_t code : {kLeftReleased, kRightReleased}) {
        if ((code == kLeftReleased && !BoutonG) || (code == kRightReleased && !BoutonD))
            continue;
        IntuiMessage* m = NewIntuiMessage();
        m->Class = kMsgButton;
        m->Code = code;
        m->MouseX = ReelFX;
        m->MouseY = ReelFY;
        // ReelFX and ReelFY are 16.16 fixed point, so 98304 becomes 1.5 here.
        m->Device.X = ReelFX / 65536.0;
        m->Device.Y = ReelFY / 65536.0;
    }
    return true;
}

} // namespace

int WaitMove(int mode)
{
    NewBoutonG = 0;
    NewBoutonD = 0;
    changebouton = 0;
    // Sampled before any message is handled. Modes 10 and 13 with a button held are therefore
    // neither timed nor due, and block as mode 1 does.
    bool const idle = !BoutonG && !BoutonD;
    bool const due = mode == 14 || (mode == 13 && idle);
    bool const timed = due || mode == 11 || mode == 12 || (mode == 10 && idle);
    IntuiMessage* msg = AIGetMsg(1);
    if (!msg && mode == 12)
        return kWaitTick;
    if (!msg && mode != 0) {
        if (timed || !ReleaseHeldButtons()) {
            if (!AIWait(due ? kWaitForDue : timed ? 1 : 0) && timed)
                return kWaitTick;
        }
        msg = AIGetMsg(1);
    }
    // Messages without a code are consumed and the loop goes on. Once the queue is empty the
    // result is 0 even in mode 1, which is why blocking callers loop.
    while (msg) {
        int code = HandleMessage(msg);
        if (code != 0)
            return code;
        if (Final > 0)
            break;
        msg = AIGetMsg(1);
    }
    return 0;
}

int waitmv(int mode)
{
    switch (WaitMove(mode)) {
    case kWaitLeftUp:
        return 2;
    case kWaitRightUp:
        return 4;
    case kWaitLeftDown:
        return 1;
    case kWaitRightDown:
        return 3;
    default:
        return 0;
    }
}

int AttendBouton()
{
    for (;;) {
        if (Final)
            return 0;
        if (int code = WaitMove(1))
            return code;
    }
}

void NoWay()
{
    // The decision is kept in a local, so the old shape is put back exactly when it was replaced,
    // even if the lock count changes during the wait.
    bool change = cPushMouse::sgLockChange <= 0;
    int old = change ? MouseChange(2) : 0;
    while ((BoutonG || BoutonD) && !Final)
        WaitMove(1);
    if (change)
        MouseChange(old);
}

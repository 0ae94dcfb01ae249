#include "app/prendmessages.h"

#include "app/droppedfiles.h"
#include "app/keymessage.h"
#include "app/keytoolsize.h"
#include "app/messagemouse.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "playback/proxycontrol.h"
#include "project/himage.h"
#include "requester/aievents.h"
#include "requester/contact.h"
#include "requester/helpbubble.h"
#include "requester/reqwheel.h"
#include "requester/textfieldinput.h"

namespace {

void GereWheel(IntuiMessage* message)
{
    if (BoutonG || BoutonD)
        return;
    int delta = message->WheelY;
    if (delta == 0)
        return;
    // Over a panel the step is the panel's (the gadget under the pointer, or
    // its scroll); beside the panels, or over a display window's page, the
    // open text field steps, else the tool.
    if (AIWheelOverReq(TestContactWindow(ReelX, ReelY), delta > 0 ? -1 : 1, int(message->Qualifier)))
        return;
    if (HImage.activeMenu && HImage.activeReq) {
        if (delta > 0)
            IncrementeMenuInt(HImage.activeReq, HImage.activeMenu, shift);
        else
            DecrementeMenuInt(HImage.activeReq, HImage.activeMenu, shift);
    } else if (delta > 0) {
        Key_IncreaseToolsSize();
    } else {
        Key_DecreaseToolsSize();
    }
}

} // namespace

int PrendMessages(int wait)
{
    changebouton = 0;
    NewBoutonG = 0;
    NewBoutonD = 0;
    int result = 0;
    for (;;) {
        // While a button is held, moves already taken end the batch before the
        // next button change, so that the draw function gets the last held
        // position before the release.
        if (result == -1 && (BoutonG || BoutonD))
            if (IntuiMessage const* next = PeekMsg(); next && next->Class == kMsgButton)
                break;
        IntuiMessage* message = AIGetMsg(wait);
        if (!message)
            break;
        HImage.deviceFlag = message->PointerMode;
        if (message->Class == kMsgPointerMoved && result <= 0)
            result = -1;
        else
            result += 2;
        if (sgBubble && result > 0)
            CloseBubble();
        FaitQualifiers(message);

        if (message->Class == kMsgPointerMoved || message->Class == kMsgButton) {
            GereMessageMouse(message, 1);
        } else {
            ProxyStop(CurrentProjectPreview());
            if (message->Class == kMsgWheel)
                GereWheel(message);
            else if (message->Class == kMsgDroppedFiles)
                GereDroppedFiles(message);
            else if (message->Class == kMsgKey)
                GereKeyMessage(message);
            ProxyRun(CurrentProjectPreview());
        }
        AIReplyMsg(message);
        if (changebouton || Final)
            break;
    }
    return result;
}

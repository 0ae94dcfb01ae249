#include "app/prendmessages.h"

#include "app/himage.h"
#include "app/messagemouse.h"
#include "app/pointerstate.h"
#include "app/quitflag.h"
#include "platform/intuimessage.h"
#include "requester/aievents.h"

#include <cstdlib>

int PrendMessages(int wait)
{
    changebouton = 0;
    NewBoutonG = 0;
    NewBoutonD = 0;
    int result = 0;
    while (IntuiMessage* message = AIGetMsg(wait)) {
        HImage.deviceFlag = message->PointerMode;
        if (message->Class == kMsgPointerMoved && result <= 0)
            result = -1;
        else
            result += 2;
        FaitQualifiers(message);
        if (message->Class == kMsgPointerMoved || message->Class == kMsgButton)
            GereMessageMouse(message, 1);
        else if (message->Class == kMsgDroppedFiles) {
            std::free(message->FileList);
            message->FileList = nullptr;
        }
        AIReplyMsg(message);
        if (changebouton || Final)
            break;
    }
    return result;
}

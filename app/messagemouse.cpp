#include "app/messagemouse.h"

#include "app/himage.h"
#include "app/pointerstate.h"
#include "platform/intuimessage.h"
#include "platform/services.h"

void FaitQualifiers(IntuiMessage* message)
{
    shift = (message->Qualifier & kQualShift) ? 1 : 0;
    ctrl = (message->Qualifier & kQualControl) ? 1 : 0;
    alt = (message->Qualifier & kQualOption) ? 1 : 0;
}

void ClearInvertMouseClick()
{
}

int GereMessageMouse(IntuiMessage* message, int newPress)
{
    int change = 0;
    if (message->Class == kMsgButton) {
        sgLastMouseClick = fCurrentTime();
        bool released = false;
        switch (message->Code) {
        case kLeftReleased:
            BoutonG = 0;
            change = -1;
            released = true;
            break;
        case kLeftPressed:
            HImage.userLock = 0;
            if (newPress && BoutonD)
                break;
            BoutonG = 1;
            if (newPress)
                NewBoutonG = 1;
            change = 1;
            break;
        case kRightReleased:
            BoutonD = 0;
            change = -2;
            released = true;
            break;
        case kRightPressed:
            if (newPress && BoutonG)
                break;
            BoutonD = 1;
            if (newPress)
                NewBoutonD = 1;
            change = 2;
            break;
        case 5:
            BoutonM = 0;
            break;
        case 6:
            BoutonM = 1;
            break;
        default:
            break;
        }
        if (newPress || released)
            changebouton = change;
    }
    HImage.device = message->Device;
    HImage.device.Buttons = (HImage.device.Buttons & ~7u) | unsigned(BoutonG + 2 * BoutonD);
    ReelFX = std::int32_t(HImage.device.X * 65536);
    ReelFY = std::int32_t(HImage.device.Y * 65536);
    ReelX = std::int16_t(ReelFX / 65536);
    ReelY = std::int16_t(ReelFY / 65536);
    const cPointDeviceChannel& pressure = HImage.device.Channels[cPointDevice::Pressure];
    Pression = pressure.Present ? int(255 * pressure.Value) : 255;
    return change;
}

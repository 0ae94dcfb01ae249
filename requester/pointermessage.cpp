/*
 * Turns a pointer or button message into the shared button flags, the current device record and
 * the 16.16 window position. PointerIntegerParts cuts the stored positions to whole pixels, so it
 * has to run after PointerMessageButtons for ReelX and ReelY to match the message.
 */
#include "requester/pointermessage.h"

#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/services.h"
#include "project/himage.h"
#include "requester/mouselock.h"

#include <cstdint>

int PointerMessageButtons(IntuiMessage* message, int newPress)
{
    int change = 0;
    if (message->Class == kMsgButton) {
        sgLastMouseClick = fCurrentTime();
        std::uint32_t code = message->Code;
        // While this is not 0, left codes become right ones. A release that finds -1 is still
        // converted and then ends the inversion.
        if (sgInvertClick != 0) {
            if (code == kLeftReleased) {
                sgInvertClick = sgInvertClick == -1 ? 0 : 1;
                code = kRightReleased;
            } else if (code == kLeftPressed) {
                sgInvertClick = 2;
                code = kRightPressed;
            }
        }
        bool released = false;
        switch (code) {
        case kLeftReleased:
            BoutonG = 0;
            change = -1;
            released = true;
            break;
        case kLeftPressed:
            if (HImage.userLock)
                UnlockUser();
            // With the other button held, such a press is dropped: flag and change stay untouched.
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
    cPointDevice& device = HImage.device;
    device = message->Device;
    // The low three bits are rebuilt from the flags, so an inverted click shows here as right;
    // both buttons give 3.
    device.Buttons = (device.Buttons & ~7u) | unsigned(BoutonG + 2 * BoutonD);
    device.Qualifiers = message->Qualifier & 15u;
    ReelFX = std::int32_t(device.X * 65536);
    ReelFY = std::int32_t(device.Y * 65536);
    const cPointDeviceChannel& pressure = device.Channels[cPointDevice::Pressure];
    Pression = pressure.Present ? int(255 * pressure.Value) : 255;
    return change;
}

void PointerIntegerParts()
{
    // The shift rounds down: -0.5 is stored as -32768 and gives -1, where a division would give 0.
    X = std::int16_t(FX >> 16);
    Y = std::int16_t(FY >> 16);
    ReelX = std::int16_t(ReelFX >> 16);
    ReelY = std::int16_t(ReelFY >> 16);
}

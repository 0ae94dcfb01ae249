#include "app/messagemouse.h"

#include "app/pointerspeed.h"
#include "display/wrapgrid.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "project/displaypointer.h"
#include "project/himage.h"
#include "requester/mouselock.h"
#include "requester/reqgrab.h"
#include "requester/waitmove.h"
#include "tools/coordpanel.h"

#include <cstdint>

namespace {

// Maps the device's window position into the project; on success keeps the
// unsnapped copy and sets FX, FY from the snapped position.
void MapDevice(cPointDevice& device)
{
    if (!MultiProject_PointerWrap(device.X, device.Y, &device.X, &device.Y))
        return;
    device.RawX = device.X;
    device.RawY = device.Y;
    HImage.displayDevice = device;
    WrapGrid(&device.X, &device.Y);
    FX = std::int32_t(device.X * 65536);
    FY = std::int32_t(device.Y * 65536);
}

void SetIntegerParts()
{
    X = std::int16_t(FX >> 16);
    Y = std::int16_t(FY >> 16);
    ReelX = std::int16_t(ReelFX >> 16);
    ReelY = std::int16_t(ReelFY >> 16);
}

} // namespace

void FaitQualifiers(IntuiMessage* message)
{
    shift = (message->Qualifier & kQualShift) ? 1 : 0;
    ctrl = (message->Qualifier & kQualControl) ? 1 : 0;
    alt = (message->Qualifier & kQualOption) ? 1 : 0;
}

int QualifierWord()
{
    return alt * 4 + ctrl * 2 + shift;
}

void SetInvertMouseClick()
{
    sgInvertClick = 1;
}

void ClearInvertMouseClick()
{
    if (sgInvertClick == 2)
        sgInvertClick = -1;
    else if (sgInvertClick == 1)
        sgInvertClick = 0;
}

int IsKeyboardDown()
{
    return sgKeyboardIsDown;
}

void WaitButtonsUp()
{
    while ((BoutonG || BoutonD) && !Final)
        WaitMove(1);
}

int GereMessageMouse(IntuiMessage* message, int newPress)
{
    int change = 0;
    if (message->Class == kMsgButton) {
        sgLastMouseClick = fCurrentTime();
        std::uint32_t code = message->Code;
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
    device.Buttons = (device.Buttons & ~7u) | unsigned(BoutonG + 2 * BoutonD);
    ReelFX = std::int32_t(device.X * 65536);
    ReelFY = std::int32_t(device.Y * 65536);
    const cPointDeviceChannel& pressure = device.Channels[cPointDevice::Pressure];
    Pression = pressure.Present ? int(255 * pressure.Value) : 255;
    CalcSpeedPointerAndDirection(&device);
    MapDevice(device);
    SetIntegerParts();
    return change;
}

void ReinitMouseCoord()
{
    if (Final)
        return;
    cPointDevice device = HImage.device;
    device.X = ReelFX / 65536.0;
    device.Y = ReelFY / 65536.0;
    MapDevice(device);
    SetIntegerParts();
    GereReqGrabCoords(nullptr);
    UpdateCoordButton(device.X, device.Y, 0, 0);
}

/*
 * Turns pointer messages into button state and a project position, kept in HImage.device,
 * HImage.displayDevice, FX and FY. A message updates the buttons first, then the speed, then the
 * mapped position.
 */
#include "app/messagemouse.h"

#include "app/pointerspeed.h"
#include "display/wrapgrid.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "app/displaypointer.h"
#include "project/himage.h"
#include "requester/pointermessage.h"
#include "requester/reqgrab.h"
#include "requester/waitmove.h"
#include "tools/coordpanel.h"

#include <cstdint>

namespace {

// Maps the device's window position into the project; on success keeps the
// unsnapped copy and sets FX, FY from the snapped position.
void MapDevice(cPointDevice& device)
{
    // When the mapping fails, RawX, RawY, displayDevice, FX and FY keep their last values.
    if (!MultiProject_PointerWrap(device.X, device.Y, &device.X, &device.Y))
        return;
    device.RawX = device.X;
    device.RawY = device.Y;
    HImage.displayDevice = device;
    WrapGrid(&device.X, &device.Y);
    // Fixed point with 16 fraction bits: 2.5 becomes 163840.
    FX = std::int32_t(device.X * 65536);
    FY = std::int32_t(device.Y * 65536);
}

} // namespace

void WaitButtonsUp()
{
    while ((BoutonG || BoutonD) && !Final)
        WaitMove(1);
}

int GereMessageMouse(IntuiMessage* message, int newPress)
{
    const int change = PointerMessageButtons(message, newPress);
    // Must come before MapDevice, which overwrites X and Y with project coordinates.
    CalcSpeedPointerAndDirection(&HImage.device);
    MapDevice(HImage.device);
    PointerIntegerParts();
    return change;
}

void ReinitMouseCoord()
{
    if (Final)
        return;
    // Works on a copy, so HImage.device keeps its own values.
    cPointDevice device = HImage.device;
    device.X = ReelFX / 65536.0;
    device.Y = ReelFY / 65536.0;
    MapDevice(device);
    PointerIntegerParts();
    GereReqGrabCoords(nullptr);
    UpdateCoordButton(device.X, device.Y, 0, 0);
}

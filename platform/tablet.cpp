/*
 * Keeps the last proximity record of two pointers and uses it to interpret the points that follow.
 * A point carries only a deviceID, so TabletProximity must have stored the matching record first;
 * its capability mask then decides which channels TabletApplyPoint fills.
 */
#include "platform/tablet.h"

#include "platform/intuimessage.h"

#include <cmath>
#include <numbers>

namespace {

TabletProximityRec sgSlots[2] = {};

void SetChannel(cPointDevice& device, int channel, double value)
{
    device.Channels[channel].Present = 1;
    device.Channels[channel].Value = value;
}

} // namespace

void TabletProximity(TabletProximityRec const& record)
{
    if (record.pointerID < 2)
        sgSlots[record.pointerID] = record;
}

TabletProximityRec const& TabletProximitySlot(int slot)
{
    // Only the lowest bit counts, so the index stays in range: slot 2 reads slot 0.
    return sgSlots[slot & 1];
}

void TabletReset()
{
    sgSlots[0] = TabletProximityRec{};
    sgSlots[1] = TabletProximityRec{};
}

bool TabletApplyPoint(IntuiMessage* message, TabletPointRec const& point)
{
    TabletProximityRec const* slot = nullptr;
    // A cleared slot 0 still matches a point whose deviceID is 0, with no capabilities; slot 1
    // needs a nonzero id and wins when both match.
    if (point.deviceID == sgSlots[0].deviceID)
        slot = &sgSlots[0];
    if (point.deviceID != 0 && point.deviceID == sgSlots[1].deviceID)
        slot = &sgSlots[1];
    if (!slot)
        return false;

    cPointDevice& device = message->Device;
    std::uint32_t const mask = slot->capabilityMask;
    device.Device = (mask & kTabletCapDeviceID) ? std::int32_t(std::uint32_t(slot->uniqueID)) : 1;
    device.Kind = slot->vendorPointerType & 0x0F06;

    double pressure = 0.0;
    if (mask & kTabletCapPressure) {
        // Dividing by 65536 keeps the value below 1: 32768 gives 0.5, and a message pressure of
        // 127.
        pressure = point.pressure / 65536.0;
        SetChannel(device, cPointDevice::Pressure, pressure);
    }
    if ((mask & kTabletCapTiltX) && (mask & kTabletCapTiltY)) {
        double tx = point.tiltX / 32767.0;
        double ty = point.tiltY / 32767.0;
        // Upright gives 1 and flat gives 0; the clamp is needed because both axes at full tilt
        // have a length of about 1.41.
        double tilt = 1.0 - std::hypot(tx, ty);
        tilt = tilt < 0.0 ? 0.0 : (tilt > 1.0 ? 1.0 : tilt);
        // The angle is counted from the positive y axis and brought into one turn: tx 0, ty 1
        // gives direction 1.0, and tx 1, ty 0 gives 0.25.
        double a = std::atan2(ty, tx) - std::numbers::pi / 2;
        if (a < 0)
            a += 2 * std::numbers::pi;
        SetChannel(device, cPointDevice::Tilt, tilt);
        SetChannel(device, cPointDevice::TiltDirection, 1.0 - a / (2 * std::numbers::pi));
    }
    if (mask & kTabletCapTangential)
        SetChannel(device, cPointDevice::Wheel, 1.0 - std::fabs(point.tangentialPressure / 32767.0));
    if (mask & kTabletCapRotation) {
        double rotation = point.rotation * 0.015625 / 6.283185307179586;
        SetChannel(device, cPointDevice::Rotation, rotation);
        SetChannel(device, cPointDevice::RotationLinear, rotation);
    }
    message->Pressure = int(255 * pressure);
    message->Size = message->Pressure;

    if (slot->pointerType == 3) {
        // The complement gives the eraser another identity than the tip of the same pen: 1 becomes
        // -2.
        device.Device = ~device.Device;
        return true;
    }
    return false;
}

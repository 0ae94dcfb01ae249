/*
 * Scales the raw axis values of a device to the fixed ranges of the tablet records. SetAxis has to
 * record the axes first; TabletProximityOf then derives the capabilities from the usable ones, and
 * TabletPointOf converts each sample. Both records carry the same deviceID, which is how
 * TabletApplyPoint pairs them, so the proximity record must be stored before points are applied.
 */
#include "platform/tabletvaluators.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The axis's value, or nothing.
bool Read(TabletAxis const& axis, double const* values, int count, double& v)
{
    // Usable also guarantees max > min, so the divisions that follow never meet a zero range. A
    // NaN is refused here because clamping would let it through to the rounding. On false, v is
    // left as it was.
    if (!axis.Usable() || axis.index >= count || !values || !std::isfinite(values[axis.index]))
        return false;
    v = std::clamp(values[axis.index], axis.min, axis.max);
    return true;
}

// 0 at the low end, 1 at the high end.
double Fraction(TabletAxis const& axis, double v)
{
    return (v - axis.min) / (axis.max - axis.min);
}

// -1..1 with 0 upright: a range around 0 is scaled on each side; another
// range is centred.
double Tilt(TabletAxis const& axis, double v)
{
    // With -64..63, the value -64 gives -1, 0 gives 0 and 63 gives 1, although the sides differ in
    // length. With 0..100, upright is 50.
    if (axis.min < 0 && axis.max > 0)
        return v < 0 ? v / -axis.min : v / axis.max;
    return 2 * Fraction(axis, v) - 1;
}

} // namespace

eTabletAxis TabletAxisOfLabel(char const* label)
{
    if (!label)
        return kTabletAxisNone;
    struct Name {
        char const* label;
        eTabletAxis axis;
    };
    static Name const names[] = {
        {"Abs Pressure", kTabletAxisPressure}, {"Abs Tilt X", kTabletAxisTiltX},
        {"Abs Tilt Y", kTabletAxisTiltY},       {"Abs Wheel", kTabletAxisWheel},
        {"Abs Rotary Z", kTabletAxisRotation},
    };
    // The match is exact, including case and spaces.
    for (Name const& n : names)
        if (std::strcmp(label, n.label) == 0)
            return n.axis;
    return kTabletAxisNone;
}

void TabletValuators::SetAxis(char const* label, int index, double min, double max)
{
    TabletAxis* axis = nullptr;
    switch (TabletAxisOfLabel(label)) {
    case kTabletAxisPressure: axis = &pressure; break;
    case kTabletAxisTiltX: axis = &tiltX; break;
    case kTabletAxisTiltY: axis = &tiltY; break;
    case kTabletAxisWheel: axis = &wheel; break;
    case kTabletAxisRotation: axis = &rotation; break;
    case kTabletAxisNone: return;
    }
    // A refused call leaves the channel as it was. An empty or reversed range is stored, but
    // Usable then answers false.
    if (index < 0 || !std::isfinite(min) || !std::isfinite(max))
        return;
    axis->index = index;
    axis->min = min;
    axis->max = max;
}

TabletProximityRec TabletProximityOf(TabletValuators const& device)
{
    TabletProximityRec r{};
    r.deviceID = device.deviceID;
    // The eraser gets its own slot, so its record does not overwrite that of the tip.
    r.pointerID = device.eraser ? 1 : 0;
    r.uniqueID = device.deviceID;
    r.pointerType = device.eraser ? 3 : 1;
    r.enterProximity = 1;
    r.capabilityMask = kTabletCapDeviceID;
    if (device.pressure.Usable())
        r.capabilityMask |= kTabletCapPressure;
    // Tilt is reported only as a pair, since TabletApplyPoint needs both axes to compute it.
    if (device.tiltX.Usable() && device.tiltY.Usable())
        r.capabilityMask |= kTabletCapTiltX | kTabletCapTiltY;
    if (device.wheel.Usable())
        r.capabilityMask |= kTabletCapTangential;
    if (device.rotation.Usable())
        r.capabilityMask |= kTabletCapRotation;
    return r;
}

TabletPointRec TabletPointOf(TabletValuators const& device, double const* values, int count)
{
    // The zeroed record supplies the value of every axis that Read refuses.
    TabletPointRec p{};
    p.deviceID = device.deviceID;
    double v = 0;
    // On an axis 0..255, the value 51 is a fraction of 0.2 and gives 13107.
    if (Read(device.pressure, values, count, v))
        p.pressure = std::uint16_t(std::lround(Fraction(device.pressure, v) * 65535.0));
    if (Read(device.tiltX, values, count, v))
        p.tiltX = std::int16_t(std::lround(Tilt(device.tiltX, v) * 32767.0));
    if (Read(device.tiltY, values, count, v))
        p.tiltY = std::int16_t(std::lround(Tilt(device.tiltY, v) * 32767.0));
    if (Read(device.wheel, values, count, v))
        p.tangentialPressure = std::int16_t(std::lround(Fraction(device.wheel, v) * 32767.0));
    if (Read(device.rotation, values, count, v)) {
        // One turn is 360 degrees, 64 steps each; the top of the range is the start again.
        long steps = std::lround(Fraction(device.rotation, v) * 360.0 * 64.0) % (360 * 64);
        p.rotation = std::uint16_t(steps);
    }
    return p;
}

// The pen channels of an input device as the window system reports them: one
// value per numbered axis (valuator), each with its range, found by the axis
// label. Turned into the tablet records of platform/tablet.h.
#pragma once

#include "platform/tablet.h"

enum eTabletAxis {
    kTabletAxisNone,
    kTabletAxisPressure, // "Abs Pressure"
    kTabletAxisTiltX,    // "Abs Tilt X"
    kTabletAxisTiltY,    // "Abs Tilt Y"
    kTabletAxisWheel,    // "Abs Wheel": the airbrush finger wheel
    kTabletAxisRotation, // "Abs Rotary Z": the pen's turn about its axis
};

// The pen channel an axis label names.
eTabletAxis TabletAxisOfLabel(char const* label);

struct TabletAxis {
    int index = -1; // the device's axis number; -1 when it has none
    double min = 0.0;
    double max = 0.0;
    // Present with a range that can be read.
    bool Usable() const { return index >= 0 && max > min; }
};

struct TabletValuators {
    std::uint16_t deviceID = 0;
    bool eraser = false;
    TabletAxis pressure, tiltX, tiltY, wheel, rotation;

    // Records axis number index with its range under the channel its label names.
    void SetAxis(char const* label, int index, double min, double max);
    // A pen: a device that reports pressure.
    bool IsPen() const { return pressure.Usable(); }
};

// What the device tells when it comes near the tablet: pointer 0 for a pen
// tip, 1 for the eraser (pointer type 3); its identity is the device id; the
// capabilities are the channels it has.
TabletProximityRec TabletProximityOf(TabletValuators const& device);
// One sample from the device's axis values (values[i] for axis i, count of
// them): pressure 0-65535 over the axis range; tilt -32767..32767, 0 upright;
// the wheel 0-32767 from its low to its high end; rotation in degrees 10.6
// fixed point, the range being one turn. Values are clamped to their ranges;
// axes missing from values read as their low end (tilt as upright).
TabletPointRec TabletPointOf(TabletValuators const& device, double const* values, int count);

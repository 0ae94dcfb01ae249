// One pointer sample: device, buttons, position and the optional pen channels.
// A plain value, copied whole.
#pragma once

#include <cstdint>

struct cPointDeviceChannel {
    std::int32_t Present; // non-zero when the channel holds a value
    double Value;
};

struct cPointDevice {
    // Channel slots, in record order.
    enum eChannel {
        Pressure,
        Speed,
        Extra1,
        TiltDirection, // angle, fraction of a turn
        Tilt,
        Rotation, // angle, fraction of a turn
        Wheel,
        Extra2,
        Extra3,
        RotationLinear,
        Extra4,
        Direction, // angle, fraction of a turn
        Orientation,
        Fade,
        ChannelCount
    };

    std::int32_t Device;
    std::int32_t Kind;
    std::uint32_t Buttons;    // bit 0 main, bit 1 secondary, bit 2 third button
    std::uint32_t Qualifiers; // bit 0 Shift, 1 Control, 2 Option (Alt), 3 Command (Super)
    double X, Y;       // position in image pixels
    double RawX, RawY; // the same before snapping and locks
    cPointDeviceChannel Channels[ChannelCount];

    // Every field zero, no channel present.
    cPointDevice();

    static bool IsAngle(int channel)
    {
        return channel == TiltDirection || channel == Rotation || channel == Direction;
    }
};

// out becomes the sample at fraction t from a to b: positions and channels
// mixed linearly, angle channels along the shorter arc of the turn. out must
// not be a or b.
void MixPointDevice(cPointDevice* a, cPointDevice* b, cPointDevice* out, double t);

// Marks every optional channel absent; positions, buttons and channel values stay.
void ClearPointDeviceFlags(cPointDevice* device);

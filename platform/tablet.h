// Graphics tablet samples: the last proximity record of each of two pointers,
// and the pen channels that a tablet point puts into a pointer sample.
#pragma once

#include <cstdint>

struct IntuiMessage;

// What a pointer reports when it comes near the tablet or leaves it.
struct TabletProximityRec {
    std::uint16_t vendorID;
    std::uint16_t tabletID;
    std::uint16_t pointerID; // 0 or 1 picks the slot
    std::uint16_t deviceID;
    std::uint16_t systemTabletID;
    std::uint16_t vendorPointerType;
    std::uint32_t pointerSerialNumber;
    std::uint64_t uniqueID;
    std::uint32_t capabilityMask;
    std::uint8_t pointerType; // 3 the eraser end
    std::uint8_t enterProximity;
};

// One pen sample.
struct TabletPointRec {
    std::int32_t absX, absY, absZ;
    std::uint16_t buttons;
    std::uint16_t pressure;        // 0-65535
    std::int16_t tiltX, tiltY;     // -32767..32767
    std::uint16_t rotation;        // degrees in 10.6 fixed point
    std::int16_t tangentialPressure;
    std::uint16_t deviceID;
    std::int16_t vendor1, vendor2, vendor3;
};

// Capability bits of the proximity record.
enum : std::uint32_t {
    kTabletCapDeviceID = 0x1,
    kTabletCapTiltX = 0x80,
    kTabletCapTiltY = 0x100,
    kTabletCapPressure = 0x400,
    kTabletCapTangential = 0x800,
    kTabletCapRotation = 0x2000,
};

// Stores a proximity record in the slot of its pointer (0 or 1); other
// pointers are ignored.
void TabletProximity(TabletProximityRec const& record);
// The slot's record (0 or 1).
TabletProximityRec const& TabletProximitySlot(int slot);
// Forgets both slots.
void TabletReset();

// Fills the message's pointer sample from a pen sample (device identity and
// kind, the channels the pointer can report, pressure and size). Nothing when
// the sample matches neither slot. Answers whether the message's secondary
// button must be ignored (the eraser reports primary-button codes).
bool TabletApplyPoint(IntuiMessage* message, TabletPointRec const& point);

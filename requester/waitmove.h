// One step of input for every tracking and modal loop.
#pragma once

// Event codes of WaitMove.
enum : int {
    kWaitNone = 0,
    kWaitLeftDown = 1,
    kWaitRightDown = 2,
    kWaitLeftUp = -1,
    kWaitRightUp = -2,
    kWaitKeyDown = 4,
    kWaitKeyUp = -4,
    kWaitTick = 6,
    kWaitWheelUp = 13,
    kWaitWheelDown = 14,
    kWaitWheelLeft = 15,
    kWaitWheelRight = 16,
};

// Mode 0 only empties the queue; 1 blocks until an event came; 10 (while no
// button is held) and 11 return 6 after 10 ms without an event (sooner when
// the wake time of platform/waketime.h comes first); 13 (while no button is
// held) and 14 return 6 once the wake time came without an event (or a tick
// was posted), and block until an event when none is asked; 12 returns 6 at
// once when no event is queued. Returns the code of the first message that
// gave one, or 0.
int WaitMove(int mode);
// WaitMove mapped for older callers: left release 2, right release 4, left
// press 1, right press 3, anything else 0.
int waitmv(int mode);
// WaitMove(1) until it returns non-zero; 0 at once while quitting.
int AttendBouton();
// The refusal pointer until both buttons are up.
void NoWay();

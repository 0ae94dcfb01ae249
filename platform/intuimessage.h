// Input messages: the window system's events as records on one first-in
// first-out queue, which the program drains. Main thread only; the queue has
// no lock and no bound.
#pragma once

#include "raster/pointdevice.h"

#include <cstdint>

class cWString;

// Message classes.
enum : std::uint32_t {
    kMsgPointerMoved = 1,
    kMsgButton = 2,
    kMsgKey = 5,
    kMsgWake = 6,
    kMsgWheel = 7,
    kMsgDroppedFiles = 8,
};

// Button codes (class 2); 0 no button.
enum : std::uint32_t {
    kButtonNone = 0,
    kLeftReleased = 1,
    kLeftPressed = 2,
    kRightReleased = 3,
    kRightPressed = 4,
};

// Added to a key code (class 5) for a key release.
constexpr std::uint32_t kKeyReleased = 0x80000;

// Qualifier bits.
enum : std::uint32_t {
    kQualShift = 1,
    kQualControl = 2,
    kQualOption = 4,
    kQualCommand = 8,
};

struct IntuiMessage {
    std::uint32_t Class;
    std::uint32_t Code;
    std::int32_t MouseX; // 16.16 fixed point, relative to the main window's content area
    std::int32_t MouseY;
    std::uint32_t Character; // key messages: first UTF-16 unit of the key's text, 0 when none
    std::int32_t Pressure;   // 0-255; 255 for the mouse
    std::int32_t Size;       // 0-255; 0 for the mouse
    std::uint32_t Reserved1[2];
    std::uint32_t Qualifier;
    std::uint32_t Reserved2[5];
    // Class 8: 8-bit paths, each ended by a 0 byte, the list ended by an empty
    // one; allocated with malloc and freed with free by whoever disposes of the
    // message (ReplyMsg does not).
    char* FileList;
    std::uint32_t Reserved3;
    std::int32_t WheelX;
    std::int32_t WheelY;
    std::uint32_t PointerMode; // 1 in every message made here
    cPointDevice Device;
};

// The next message, or null. With the queue empty, one pending system event
// is handled first. With acceptFiles 0 a dropped-files message at the head is
// discarded (list and all) and the next one taken.
IntuiMessage* GetMsg(int acceptFiles);
// The longest a brief wait lasts (seconds).
constexpr double kBriefWait = 0.01;
// Kinds of Wait.
enum : int {
    // Until an event comes.
    kWaitForInput = 0,
    // At most kBriefWait, less when the wake time (platform/waketime.h) comes sooner.
    kWaitBriefly = 1,
    // Until the wake time, or without limit when none is asked.
    kWaitForDue = 4,
};
// 1 when input is queued or an event was handled, 0 when the wait ended
// without one (its time came, or a tick was posted). A wait that reaches the
// wake time forgets it.
int Wait(int kind);
// The message GetMsg would answer next, left in the queue; with the queue
// empty, one pending system event is handled first. Null when none.
IntuiMessage const* PeekMsg();
// Frees the message (not its file list).
void ReplyMsg(IntuiMessage* message);
// The text a key message types: empty for releases, modifiers and function
// keys; 13 for return and enter, 8 for delete; else the message's character.
cWString DeadKeyConvert(IntuiMessage const* message);

// For the producers: a new cleared message with pointer mode 1, appended at
// the tail of the queue, to be filled by the caller.
IntuiMessage* NewIntuiMessage();
// Unlinks the message at the tail (the one just made) and frees it.
void DropLastIntuiMessage();
// Queues one dropped-files message (class 8, code 0) holding the paths in
// order; an empty list still queues a message. Paths are the system's bytes.
void QueueDroppedFiles(char const* const* paths, int count);
// A malloc'ed file list of the paths (see FileList); null when out of memory.
char* PackFileList(char const* const* paths, int count);
// Queues a wake message (class 6).
void QueueWakeMessage();

// Number of queued messages.
int IntuiMessageCount();
// Frees every queued message with its file list (tests and shut-down).
void FlushIntuiMessages();

// The handler that GetMsg and Wait use to take one system event: waits at most
// timeoutMs (negative: without limit) and answers whether an event was handled.
// Set by the event loop; without one no event is ever taken.
using tEventPump = bool (*)(int timeoutMs);
void SetEventPump(tEventPump pump);

// The requester message protocol: every event reaches a panel as a call of its
// message function with a number and a data record. This header holds the
// numbers, the records and the calls that send them.
#pragma once

#include "core/wstring.h"

#include <cstdint>

struct HReq;
struct cPointDevice;

enum : int {
    kAIMsgOpened = 100,          // null
    kAIMsgAskClose = 101,        // AIReqCloseMsg; 0 refuses unless quitting
    kAIMsgTakeBrush = 103,       // null
    kAIMsgAskUserClose = 104,    // AIReqCloseMsg; 0 refuses unless quitting
    kAIMsgTakeRect = 105,        // AIReqRectMsg
    kAIMsgValidateText = 106,
    kAIMsgResizing = 107,
    kAIMsgMoved = 108,
    kAIMsgAskDepth = 109,        // the requester; 0 keeps the depth
    kAIMsgProjectChanged = 110,
    kAIMsgDockResized = 111,
    kAIMsgMaxiHidden = 112,
    kAIMsgMaxiShown = 113,
    kAIMsgMaxiRaised = 114,
    kAIMsgButtonDown = 115,
    kAIMsgDragStart = 116,
    kAIMsgDragMove = 117,
    kAIMsgDragEnd = 118,
    kAIMsgModalEvent = 119,
    kAIMsgAskMaximize = 120,     // null; 0 refuses
    kAIMsgAskRestore = 121,      // null; 0 refuses
    kAIMsgProjectActivated = 126,
    kAIMsgGadgetDown = 200,
    kAIMsgGadgetUp = 201,
    kAIMsgGadgetAway = 202,
    kAIMsgAskOutsidePress = 203,
    kAIMsgOutsidePress = 204,
    kAIMsgTitlePopup = 205,
    kAIMsgGadgetTrack = 209,
    kAIMsgGrabCoords = 210,
    kAIMsgGrabTicks = 211,
    kAIMsgMiniSlider = 212,
    kAIMsgSliderMove = 213,
    kAIMsgSliderRelease = 214,
    kAIMsgTab = 215,
    kAIMsgMiniSliderPass = 216,
    kAIMsgColourAt = 217,
    kAIMsgFilesDropped = 218,    // 42 takes them
    kAIMsgHelpBubble = 219,
    kAIMsgMenuBar = 220,
    kAIMsgWheel = 221,           // AIGadgetMsg, step -1 up or 1 down; 42 takes it
    kAIMsgKey = 230,
    kAIMsgVideoPaused = 250,
    kAIMsgVideoChanged = 251,
};

// Answer of messages 203 and 218 that accepts.
constexpr int kAIMsgTaken = 42;

// Data of pointer and gadget messages; built zeroed by the sender.
struct AIGadgetMsg {
    std::int32_t id;             // 0 for the requester's own area
    double x, y;                 // relative to the gadget (or the content area)
    std::int32_t buttons;
    cPointDevice* device;
    std::int32_t qualifiers;     // alt * 4 + ctrl * 2 + shift
    std::int32_t step;           // message 212
    std::int32_t doubleClick;
};

// Data of messages 101 and 104: the content area on the screen and the quit flag.
struct AIReqCloseMsg {
    std::int32_t x, y, w, h;
    std::int32_t final;
};

// Data of message 105: the content area to take.
struct AIReqRectMsg {
    std::int32_t x, y, w, h;
    std::int32_t zero1, zero2;
};

// Data of message 107: the inner rectangle proposed while the user drags a
// border, and the dragged edges (2 left, 4 right, 8 top, 16 bottom). The panel
// may change the four numbers.
struct AIReqResizeMsg {
    std::int32_t x, y, w, h;
    std::int32_t edges;
};

// Data of message 108. Mode 0: the position proposed while the title bar is
// dragged (the panel may change it and name another requester to move, with
// the pointer position); mode 1: after a move.
struct AIReqMoveMsg {
    std::int32_t x, y;
    std::int32_t mode;
    HReq* req;
    std::int32_t pointerX, pointerY;
};

// Data of messages 213 and 214: a big slider's positions.
struct AISliderMsg {
    std::int32_t id;
    std::int32_t posX, posY;
    std::int32_t buttons;
    std::int32_t qualifiers;
};

// Data of message 215 (the current tab) and 220 (the chosen menu-bar item).
struct AIIndexMsg {
    std::int32_t id;
    std::int32_t index;
};

// Data of message 106: a text field's edit being validated. The panel may
// change the text and the cursor; a non-zero anchor request moves the
// selection anchor to the end of the text.
struct AITextMsg {
    std::int32_t id;
    cWString text;
    std::int32_t cursor;
    std::int32_t anchor;
    cWString before;             // the field's text before the edit
};

// Data of message 219: a help bubble is about to be shown for the gadget;
// the pointer relative to it in whole pixels.
struct AIBubbleMsg {
    std::int32_t id;
    double x, y;
};

// Data of message 251.
struct AIVideoMsg {
    std::int32_t device, input, mode;
};

// Data of message 230: the key text, the qualifiers and the key code.
struct AIKeyMsg {
    cWString keys;
    std::int32_t qualifiers;
    std::int32_t code;
};

// Calls the requester's message function; 0 without one.
int AISendMessage(HReq* req, int msg, void* data);
// Sends 100; returns 1.
int AISendMsgOpen(HReq* req);
// Sends 101 with the close record; 1 when the panel agrees or the program is quitting.
int AISendMsgClose(HReq* req);
// Replaces the message function; returns 1.
int AIChangeReqFonc(HReq* req, int (*msgfn)(HReq*, int, void*));
// The caller's pointer kept with the requester; 0 (null) for an invalid requester.
int AIPutUserData(HReq* req, void* data);
void* AIGetUserData(HReq* req);

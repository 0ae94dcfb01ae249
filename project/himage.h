// The screen record: one global instance that the toolkit and the shell share.
// Holds the main screen, the ends of the requester depth order, the open text
// field, the capturing requester of the modal loop, the page image, the lock
// words and the current pointer device.
#pragma once

#include "blend/toolcontext.h"
#include "core/processlock.h"
#include "raster/pointdevice.h"

#include <cstdint>

struct HScreen;
struct HReq;
struct HMenu;
struct RGBABlock;
struct ByteBlock;
struct NewTool;
struct NewFoncDraw;

struct HImageRecord {
    HScreen* screen = nullptr;
    std::int32_t startWord = -1;
    HReq* currentReq = nullptr;  // the requester last created or pressed
    HReq* firstReq = nullptr;    // back-most requester of the depth order
    HReq* lastReq = nullptr;     // front-most requester
    HMenu* activeMenu = nullptr; // the open text field
    HReq* activeReq = nullptr;   // its requester
    // When set, receives every key (code, text in 8 bits, qualifiers, a button
    // held) instead of the keyboard dispatcher.
    int (*keyboardHook)(int code, char const* text, int qualifiers, int buttonHeld) = nullptr;
    RGBABlock* page = nullptr;   // the page image; null before start-up made it
    RGBABlock* undo = nullptr;   // the page before its last change
    RGBABlock* spare = nullptr;  // the spare page; null until first used
    RGBABlock* pageBlock = nullptr;  // the page block made at start-up (page points to it until replaced)
    RGBABlock* extraImage1 = nullptr; // image blocks of other parts, freed at shut-down
    RGBABlock* extraImage2 = nullptr;
    std::int32_t width = 1;      // the page size
    std::int32_t height = 1;
    std::int32_t depthWord = 32;
    std::int32_t density = 255;  // the current layer's density, 0 to 255
    HReq* lockReq = nullptr;     // captures all pointer input while its modal loop runs
    std::int32_t userLock = 0;
    std::int32_t maximizeMode = 0; // 1: maximizable requesters use the maximized layout
    std::int32_t displayLock = 0;
    ByteBlock* stencil = nullptr;       // the stencil of the current frame, page size, or null
    std::int32_t stencilOn = 0;         // the stencil flag, shared by all projects
    ByteBlock* stencilLayers = nullptr; // the stencil layers at the current frame, or null
    ByteBlock* paper = nullptr;         // the paper grain while a paper is loaded
    ByteBlock* byteSlot = nullptr;      // a byte block of another part, freed at shut-down
    // The composite around the current layer: the layers below it and above it
    // (page size, null until first needed) and the flags saying which hold content.
    RGBABlock* backBuffer = nullptr;
    RGBABlock* frontBuffer = nullptr;
    std::uint32_t displayFlags = 0;
    std::uint32_t deviceFlag = 0; // copied from each input message
    cPointDevice displayDevice;   // the device last seen over a display (RawX, RawY unsnapped)
    cPointDevice device;          // the current pointer device
    NewTool* CurrentTool = nullptr;       // null while no tool is current
    NewFoncDraw* CurrentShape = nullptr;  // the current shape mode
    NewFoncDraw* SetAsideShape = nullptr; // the shape mode set aside while a meta function runs
    ToolContext ToolCtx;                  // the shared drawing context (every shape mode's Context)
    // Pointer lock (LockMouse) and user lock (LockUser).
    std::int32_t mouseLockCount = 0;
    std::int32_t mouseLockShape = 0;
    std::int32_t userLockShape = 0;
    // The requester lock (depth order and shown flags) and the gadget lock.
    nOS::cProcessLock reqLock;
    nOS::cProcessLock menuLock;
};

extern HImageRecord HImage;

// Data of message 218 (files dropped on a requester).
#pragma once

#include "requester/aimessage.h"

struct AIDropMsg {
    // Gadget id (0 for the requester itself), pointer relative to the gadget
    // (or to the requester's corner), device and qualifiers.
    AIGadgetMsg gadget;
    // The dropped paths, each ended by a 0 byte, the list by an empty one.
    char const* files;
};

// The answer by which a requester takes the dropped files.
constexpr int kAIDropTaken = 42;

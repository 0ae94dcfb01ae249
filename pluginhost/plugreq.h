// Requesters that plug-ins open: their messages reach the plug-in's PI_Msg or
// the message function named when the requester was opened.
#pragma once

#include "pluginhost/piinterface.h"

#include <array>
#include <cstdint>

struct HReq;
struct PIFilterInfo;

// The data block of every plug-in message.
using PIMsgBlock = std::array<intptr_t, kPIMsgWords>;

// The message function of every plug-in requester.
int AIMessageFonc(HReq* req, int message, void* data);
// Sends a message for a requester; the plug-in's result (0 when it has no
// message function).
int Call_PIMsgReq(HReq* req, int message, PIMsgBlock* data);
// Sends a message to a plug-in itself; 0 when it has no PI_Msg.
int Call_PIMsg(PIFilterInfo* info, int message, void* argument, PIMsgBlock* data);
// Code 528: shows the items (block 0 the array, 1 the count, 2 the initial
// item) as a popup at the pointer; the chosen item's value, -1 for none.
intptr_t GereCB_Popup(intptr_t* block);

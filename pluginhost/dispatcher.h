// The host dispatcher: every service a plug-in asks for is one call with its
// record, a command code and a block of words (pluginhost/piinterface.h).
#pragma once

#include "pluginhost/piinterface.h"

// Answers the service's result; 0 for a code it does not serve, a null block
// or pointer the code needs, or (while the caller's multi-threaded job runs) a
// code that is not thread-safe.
intptr_t VLPICallBack(PIFilter* filter, uintptr_t code, intptr_t* block);

// Non-zero while a filter run of code 130 is in progress: the display is then
// not refreshed on a plug-in's request.
extern int PIFilterRunning;

// Services by family, each called with a checked record and block.
// Page pixels (140, 141) and run-length packing (428, 429).
intptr_t GereCB_ReadLayerData(PIFilter* filter, intptr_t* block);
intptr_t GereCB_WriteLayerData(PIFilter* filter, intptr_t* block);
intptr_t GereCB_PackRLE(intptr_t* block);
intptr_t GereCB_UnpackRLE(intptr_t* block);
// Stored strings and string files (728 to 742).
intptr_t GereCB_Strings(PIFilter* filter, uintptr_t code, intptr_t* block);
// Images, blocks, localisation and files (629, 778, 779, 828, 838, 839, 928 to
// 930, 958, 1228 to 1230, 1328, 1628, 1638, 1648, 1668, 1708).
intptr_t GereCB_Images(PIFilter* filter, uintptr_t code, intptr_t* block);
// Requesters and popups (228 to 234, 528).
intptr_t GereCB_Requesters(PIFilter* filter, uintptr_t code, intptr_t* block);

// The signed 16.16 number of a word.
inline double PIFixedValue(intptr_t word)
{
    return double(int32_t(uint32_t(uintptr_t(word)))) / 65536.0;
}

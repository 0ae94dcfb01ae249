// The script interpreter plug-in "quorvel": its entry points, exported by name,
// and the state of its requester.
#pragma once

#include "pluginhost/piinterface.h"

#define PI_EXPORT __attribute__((visibility("default")))

// The plug-in's requester while it is open, else 0.
extern intptr_t sgReq;

// Opens the requester at its last place (or the default place); 0 after
// warning that it cannot open.
int OpenQuorvelReq(PIFilter* filter);

extern "C" {
PI_EXPORT int PI_Open(PIFilter* filter);
PI_EXPORT void PI_Close(PIFilter* filter);
PI_EXPORT void PI_About(PIFilter* filter);
PI_EXPORT int PI_Parameters(PIFilter* filter, char* line);
PI_EXPORT int PI_Msg(PIFilter* filter, int message, void* requester, intptr_t* data);
PI_EXPORT int PI_Start(PIFilter* filter, double position, double step);
PI_EXPORT int PI_Work(PIFilter* filter);
PI_EXPORT void PI_Finish(PIFilter* filter);
}

// The modal frame requester: a frame number typed as a number or as a time
// code, the entry mode chosen from a popup.
#pragma once

struct HReq;

// 1 when accepted (the frame written back), else 0.
int HFrameRequest(char const* title, int* frame);
// Writes the frame as the requester shows it (a time code at the current
// project's rate in time-code mode, else "%d") into buffer of size bytes,
// cut to fit and terminated.
void ChangeDrawStartFrame(char* buffer, int frame, int size);
// Its message function; returns 1.
int AIFrameFonc(HReq* req, int message, void* data);

// Stored places and sizes of requesters, read back through the one rule of
// platform/storedplace.h on the main window's screen, and the frame a
// requester gets around its content.
#pragma once

// The frame around the content of a requester opened with these open flags
// (a title band, or a one-pixel outline).
struct cReqFrame {
    int left = 1, top = 1, right = 1, bottom = 1;
};
cReqFrame AIReqFrame(unsigned long openFlags);

// A stored inner top-left (x, y, as AIGetReqPos gives it) and inner size
// (w x h): the size at least minW x minH and at most the screen less the
// frame, the requester with its frame on the screen.
void AIFitStoredPlace(int* x, int* y, int* w, int* h, int minW, int minH, unsigned long openFlags);
// The same for a requester whose size is not stored (w x h, inner).
void AIFitStoredPos(int* x, int* y, int w, int h, unsigned long openFlags);

// Stored places and sizes of requesters, read back through the one rule of
// platform/storedplace.h on the main window's screen, and the frame a
// requester gets around its content.
#pragma once

struct HReq;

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
// The same for a panel along the bottom, whose size reaches from its place to
// the screen's edges: larger than the screen leaves right of and below its
// place, it keeps its top-left corner and ends at the screen's right and
// lower edges, along each where it is then at least its minimum; then as
// above.
void AIFitStoredPlaceAlongBottom(int* x, int* y, int* w, int* h, int minW, int minH, unsigned long openFlags);
// The same for a stored inner rectangle of an open requester, with its own
// frame around it and a minimum of 1 x 1: where a stored place of it comes
// back on this screen.
void AIFitStoredRect(HReq const* req, int* x, int* y, int* w, int* h);
// Whether the requester reaches past an edge of the main window's screen.
bool AIReqRunsOffScreen(HReq const* req);
// The same for a requester whose size is not stored (w x h, inner).
void AIFitStoredPos(int* x, int* y, int w, int h, unsigned long openFlags);
// The same for a panel whose content scrolls within it (self: the panel when
// it is open, else null): one that has to move up to end on the screen moves
// no higher than the lower edge of the shown panels it would come to lie on,
// and that it does not lie on at its stored place; it is then shorter and
// *shownH is the inner height it has room for (h when it fits). Where that
// room is less than minH it moves up as AIFitStoredPos has it.
void AIFitStoredPosClear(int* x, int* y, int w, int h, int minH, int* shownH, unsigned long openFlags,
                         HReq const* self);

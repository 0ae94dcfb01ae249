// The pieces shared by the modal value requesters: their opening, their OK
// and Cancel buttons and their modal run.
#pragma once

struct HReq;

// Widths of the OK (text 1005) and Cancel (text 1006) buttons: text + 14.
int ValueOkWidth();
int ValueCancelWidth();
// A title's pixel width (0 for null).
int ValueTitleWidth(char const* title);
// Opens the requester (default position, no depth gadget, priority -2) with
// an inner size of width x height.
HReq* OpenValueReq(int width, int height, char const* title, int (*msgfn)(HReq*, int, void*));
// A separator across the width at y 28, OK at (9, 36) and Cancel at
// (width - its width - 9, 36).
void AddValueButtons(HReq* req, int width, int separator, int ok, int cancel);
// Runs the requester modally until it closes; a requester the run left open
// (without a display, once the queued input is used up) is closed, which
// answers Cancel.
void RunValueReq(HReq* req);

// The modal loop of a requester.
#pragma once

struct HReq;

// Runs the requester modally; returns the non-zero value that ended the loop, or 0.
int GereLockWindow(HReq* req);

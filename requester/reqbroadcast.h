// Calls that reach every requester. Each walks a list of the requesters taken
// before the first handler runs and skips those that a handler freed.
#pragma once

struct HReq;

// Raises every requester's refresh lock count by one (shut-down: nothing is
// redrawn any more).
void AllReqLockRefresh();
// Device 65535: 250 to every requester (the video output paused); otherwise
// 251 with (device, input, mode). Returns 0.
int AIVideoChange(int device, int input, int mode);
// 250 for a null record, else 251 with it; returns 0.
int cb_video_change(HReq* req, void* record);
// Redraws every gadget that follows the display lookup table, in every
// requester from the back-most. Returns 0.
int AIGammaChanged();
int cb_gamma_change_req(HReq* req, void* data);
int cb_gamma_change_button(HReq* req, int id);
// Offers a key of the main loop to the scan-key slot of every requester,
// front-most first, with the key name, no gadget, the code and qualifiers.
// Returns 0.
int GereDefaultKeyMapCode(int code, char const* keyName, int qualifiers, int unused);

// Running a requester modally through the call interface.
#pragma once

struct HReq;

// Sets the modal flag, drops the keys typed before, and runs the modal loop
// while the requester is valid, the flag is set and no quit confirmation is
// pending. 0 when the requester
// was closed meanwhile, else 1.
int AILockReq(HReq* req);
// Clears the modal flag; AILockReq returns after the current pass.
int AIUnlockReq(HReq* req);

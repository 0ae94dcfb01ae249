// Closing requesters opened by the call interface.
#pragma once

#include "requester/aimessage.h"

struct HReq;

// Calls the close slot of a valid requester and returns its result; 0 otherwise.
int AICloseReq(HReq* req);
// The close slot: asks with 101 and, unless refused, hides and frees the
// requester with its system gadgets. 1 when it was closed.
int CloseMultiAIReq(HReq* req);
// The user-close slot (close gadget): asks with 104, then closes as above.
// 1 when the requester closed.
int UserCloseMultiAIReq(HReq* req);
// The close record of a requester: its content area on the screen and the quit flag.
AIReqCloseMsg MakeCloseMsg(const HReq* req);

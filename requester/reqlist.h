// The process-wide list of every requester that exists, in creation order.
// A requester pointer is valid exactly while it is in this list.
#pragma once

#include "core/array.h"

struct HReq;

extern cVoidArrayPtr sgReqList;

// True when the pointer is a live requester.
bool IsValidReq(const HReq* req);
// True when the pointer is a live requester that still carries the requester
// id noted earlier: a handle kept across a callback stays invalid even when a
// new requester took the freed address.
bool IsValidReq(const HReq* req, int reqId);

// Closes requesters until none is left, the oldest first: through each one's
// close function, so that a panel frees what it holds; one that refused or
// only hid itself is taken down here.
void CloseAllRequesters();

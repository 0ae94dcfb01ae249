// Creation and destruction of requester records.
#pragma once

struct HMenu;
struct HReq;

// A new hidden requester of width x height, centred on the main window, at
// the front of its priority band; null when the record or its image cannot be
// had.
HReq* AllocHReqPriority(int width, int height, int flags, int priority);
// The same with the system gadget array attached, laid out and drawn.
HReq* AllocHReqMenuFlagPriority(int width, int height, HMenu* sysMenus, int flags, int priority);
// A bare shown requester of w x h for showing inside a gadget of another: no
// outline, inner area (w - 2) x (h - 2) at (1, 1), outer corner at (-1, -1);
// in the requester list but not in the depth order. Null when the record or
// its image cannot be had.
HReq* FastAllocHReq(int w, int h);
// Hides the requester, frees its user gadgets, its gadget array and its image,
// unlinks it and frees the record; a pointer that is not a live requester is
// ignored. The system gadget array stays the caller's. Returns 1 when freed.
int FreeHReq(HReq* req);

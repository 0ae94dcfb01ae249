// Gadget allocation and release: the system gadget array of a requester and
// the per-gadget data of user gadgets.
#pragma once

struct HMenu;
struct HReq;

// System gadget mask bits.
enum : unsigned long {
    kSysMaskTitle = 1,
    kSysMaskClose = 2,
    kSysMaskDepth = 4,
    kSysMaskFrame = 8,
    kSysMaskResize = 16,
    kSysMaskMaximize = 32,
    kSysMaskRestore = 64,
    kSysMaskTitlePopup = 128,
};

// The zero-filled system gadget array for the mask: one record per set bit,
// the resize corner (active with bit 16, else inactive), then the id-0
// terminator. Null when out of memory. Freed with FreeSysMenu.
HMenu* AllocSysMenu(unsigned long mask);
// Frees every gadget's data up to the terminator, then the array.
void FreeSysMenu(HMenu* menus);
// Frees every piece of data a gadget owns; the record stays.
void FreeButtonDatas(HMenu* menu);
// Frees every user gadget of the requester; nothing is redrawn.
void FreeUserButtons(HReq* req);
// Removes the last user gadget with the id: an outside label is wiped, the
// gadget's rectangle filled with the background colour and shown. 1 when one
// was removed, 0 when no user gadget has the id.
int RemoveReqButton(HReq* req, int id);

// A malloc'ed copy of a gadget text (label, help text); null for null.
char* CopyMenuText(const char* text);

// Calls that change a requester's system gadgets: border resizing and the title.
#pragma once

class cWString;
struct HReq;

// Switches border resizing on (the active resize corner and the resize slot)
// or off; 1 when done or already so, 0 without either resize corner.
int AIChangeReqResizeFlag(HReq* req, int on);
// Replaces the title (a copy; null removes it), centred on the requester's
// width, and shows the title bar; 1, or 0 for an invalid requester or one
// without a title bar.
int AIRenameReq(HReq* req, char const* title);
int AIRenameReq(HReq* req, cWString const& title);

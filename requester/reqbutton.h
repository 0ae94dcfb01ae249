// Requesters shown inside a gadget of another requester (panels inside
// panels). The embedded requester lives as long as its gadget.
#pragma once

struct HMenu;
struct HReq;

// A gadget (type 19) at (x, y) of the content area, w x h, holding a new
// requester of (w + 2) x (h + 2) whose message function is msgfn; the panel
// adds gadgets to the returned requester as to any other. No message 100 is
// sent. Null when the gadget or the requester cannot be made.
HReq* AIAddReqButton(HReq* req, int id, int x, int y, int w, int h, int (*msgfn)(HReq*, int, void*));
// The gadget's draw function: the embedded requester's image inside the
// gadget, cut to the host's content area.
int ReqButtonDraw(HReq* host, HMenu* gadget);
// The gadget's free function: closes the embedded requester when it is still
// valid, and forgets it.
void ReqButtonFreeData(void* gadget);

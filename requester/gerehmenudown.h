// A mouse button pressed on a gadget, and the selected state of gadgets.
#pragma once

struct HMenu;
struct HReq;

// Button 1 left, 2 right. Shows the press, lets the requester's gadget
// function follow it and answers what that function (or the close path)
// answered; 0 otherwise, also for a press dragged off the gadget.
int GereHMenuDown(HReq* req, HMenu* g, int button);
// Sets the selected state and shows it; -1 for a null gadget, 0 when it was
// already selected or cannot be (kind 0x08).
int SelectMenuReq(HReq* req, HMenu* g);
// Clears the selected state and shows it (not for a locked selection).
void DeselectMenuReq(HReq* req, HMenu* g);

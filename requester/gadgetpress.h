// A button pressed on a gadget.
//
// Until the press handling of the toolkit exists (press look, auto-repeat, hooks,
// system gadgets, help bubbles) every press is a plain click: the release is
// awaited and, when it comes over the same gadget, the requester's gadget
// function gets the completed click (-1 left, -2 right).
#pragma once

struct HMenu;
struct HReq;

// button: 1 left, 2 right. Answers the gadget function's result, 0 otherwise.
int GereHMenuDown(HReq* req, HMenu* g, int button);

// Showing, hiding and the depth order of requesters. Every change of the links
// and of the shown flags is made under the requester lock; the repaints run
// outside it.
#pragma once

struct HReq;

// Shows req; with only = 0 every hidden requester is shown too, but for those
// held hidden (kReqHeld).
void HReqOnEx(HReq* req, int only);
void HReqOn(HReq* req);
// Shows every hidden requester but for those held hidden, from the back-most;
// returns how many.
int AllReqOn();
// Hides req.
void HReqOff(HReq* req);
// Raises req to the front of its band; flash = 1 also flashes its title bar.
void HWindowToFrontEx(HReq* req, int flash);
void HWindowToFront(HReq* req);
// Lowers req to the back of its band.
void HWindowToBack(HReq* req);
// The depth gadget: to the front when something of its band lies in front,
// else to the back.
void DepthWindow(HReq* req);
// Gives req a new priority and moves it into that band.
void HWindowPriority(HReq* req, int priority);
// Raises the work gauge above everything (priority -1), or returns it to 0.
void WorkToFront();
void WorkToBack();
// Hides every shown requester whose priority is at most p; returns how many
// shown requesters had such a priority.
int ReqHidePriority(int p);
// Switches between the active and the inactive look.
void SelectReq(HReq* req, int active);

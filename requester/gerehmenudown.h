// A mouse button pressed on a gadget, the selected state of gadgets and the
// pointer drag of a mini slider.
#pragma once

struct HMenu;
struct HReq;

// Button 1 left, 2 right. Shows the press, follows it (auto-repeat, release
// wait, help while a right press is held) and answers what the requester's
// gadget function, a hook or the close path answered; 0 otherwise, also for a
// click dragged off the gadget. The close gadget answers 1, the depth gadget 0.
int GereHMenuDown(HReq* req, HMenu* g, int button);
// Sets the selected state and shows it; 1, -1 for a null gadget, 0 when it was
// already selected, cannot be (kind 0x08) or there is no requester.
int SelectMenuReq(HReq* req, HMenu* g);
// Clears the selected state and shows it (not for a locked selection).
void DeselectMenuReq(HReq* req, HMenu* g);
// Drags a mini slider while the button that started it is held: the pointer's
// horizontal distance becomes steps for move (a quarter with the left button,
// twice with the right), which answers the part of a step it left unapplied.
// refresh, when given, answers non-zero to be polled again at once. Escape
// takes every applied step back and answers 0; otherwise 1.
int GereMiniSliderRefresh(HReq* req, HMenu* g, int (*move)(HReq*, HMenu*, int delta),
                          int (*refresh)(HReq*, HMenu*));

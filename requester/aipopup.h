// Popup menus opened from a panel.
//
// Until popup menus exist nothing can be chosen: a list that is shown answers
// -1 at once.
#pragma once

struct HReq;
struct Pop;

// Shows the list (through a popup builder when viaPopTool is not 0) with the
// line initial marked; the chosen line's id, -1 for none, a disabled line or a
// null list. Keys typed meanwhile are dropped.
int AIOpenPopupEx(Pop* pop, int initial, int viaPopTool);
// The menu of a menu bar's open title, below it (above it in the lower half
// of the screen); the chosen id, -1 for none, no gadget or no menu bar.
int AIPopMenuBar(HReq* req, int id, Pop* pop);

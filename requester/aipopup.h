// Popup menus opened from a panel.
#pragma once

struct HReq;
struct Pop;

// Shows the list at the pointer with the line initial under it (through a
// popup builder, which turns slash-separated texts into sub-menus, when
// viaPopTool is not 0); the chosen line's id, -1 for none, a disabled line or
// a null list. Keys typed meanwhile are dropped.
int AIOpenPopupEx(Pop* pop, int initial, int viaPopTool);
// AIOpenPopupEx through a popup builder.
int AIOpenPopup(Pop* pop, int initial);
// The menu of a menu bar's open title, below it (above it when the title's
// middle lies in the lower half of the screen); the chosen id, -1 for none, a
// disabled line, no gadget or no menu bar.
int AIPopMenuBar(HReq* req, int id, Pop* pop);

// Drawing gadgets into their requester's image, and the routines that draw one
// gadget, every gadget or every requester.
#pragma once

struct HMenu;
struct HReq;

// Draws a gadget from its record alone into the requester's image; returns 1.
int DrawHMenu(HReq* req, HMenu* menu);
// The gadget's own draw function, or DrawHMenu without one.
int TraceReqHMenu(HMenu* menu, HReq* req);
int DrawMenu(HReq* req, HMenu* menu);
// TraceReqHMenu, then shows the gadget; nothing for a null gadget or requester.
void TraceReqHMenuScreen(HMenu* menu, HReq* req);
// Draws every system gadget, then every user gadget, into the image only.
void TraceReqMenuList(HReq* req);
// Draws and shows every system gadget.
void TraceReqSysMenu(HReq* req);
// Redraws every requester with the current scheme and repaints the desktop.
void ReDrawAll();
// Draws and shows every gadget that prints a keyboard shortcut.
void RetraceAllShortcutButton();
// Draws and shows the open text field, and asks to wake when its caret next
// turns (it blinks).
void GereClignoteBoutonActif();

// The behaviour slots that opening installs in a requester: gadget input,
// move, depth, resize and key scan. They turn input on the requester and its
// gadgets into the numbered messages of its message function.
#pragma once

class cWString;
struct HMenu;
struct HReq;

// The gadget-work slot. kind: 1, 2 press (or a repeat step); -1, -2 click
// ended; 0 text field closed by something else or title bar pressed; 4, 5, 8,
// 11 text field ended by Return, Tab, shift-Tab, Escape; 6 ticks; 7 grab
// coordinates; 12 project changed; 17 button down in the requester; 18 press
// on its own area. 0 when the requester vanished or a message asked to stop,
// otherwise 1 or the answer to the final 201 or 202.
int TravailMultiAIReq(HReq* req, HMenu* menu, int kind);
// The move slot: the title bar is dragged to the outer position (x, y).
// Leaves a maximized state (when the panel agrees), sends 108 in mode 0 and
// returns the requester to move with its position; null stops the drag.
HReq* MoveMultiAIReq(HReq* req, int* x, int* y);
// The depth slot: 109, and when the panel agrees the depth gadget's change.
int DepthMultiAIReq(HReq* req);
// The resize slot: with edges (plus 1) while the user drags a border, 107 may
// adjust the proposed outer rectangle; with edges 0 at the end, 105 hands the
// panel its inner rectangle and null is returned.
HReq* FoncResizeAIReq(HReq* req, int* x, int* y, int* w, int* h, int edges);
// The scan-key slot: 230 with the keys, qualifiers and code; 1.
int FoncScanKey(const cWString& keys, HMenu* menu, HReq* req, int code, int qualifiers);

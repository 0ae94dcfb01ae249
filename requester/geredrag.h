// Dragging a requester by its title bar.
#pragma once

struct HMenu;
struct HReq;

// Follows the pointer until the left button is released, moving the
// requester (magnetism and its move operation apply; docked requesters stay).
// Typing "g" during the drag makes the requester's picture the custom brush.
// A click without a drag brings it to the front; with ctrl it comes to the
// front first. Returns 0.
int GereDRAG(HReq* req, HMenu* gadget);

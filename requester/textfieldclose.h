// Closing the open text field.
#pragma once

struct HMenu;
struct HReq;

// Closes the field g of req (the screen forgets the open field) and answers
// req's gadget function called with (req, g, code), 0 without one; nothing (0)
// for a null g or req.
int CloseTMenu(HMenu* g, HReq* req, int code);

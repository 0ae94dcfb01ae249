// Buttons placed in a panel through the call interface. Coordinates are
// relative to the requester's content area; the gadget is named by the id the
// panel chooses, which its messages carry back.
#pragma once

struct HReq;

// Type numbers of the gadgets made here.
enum : int {
    kButtonTypePlain = 0,
    kButtonTypeAction = 1,
    kButtonTypeStat = 2,
};

// A plain button (w < 1 gives 19, h < 1 gives 16) with a centred label; 1, or
// 0 when the id exists or the gadget cannot be made. Drawn at once.
int AIAddButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
// A button that acts only when released near itself.
int AIAddActionButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
// A two-state button; acts like an action button.
int AIAddStatButton(HReq* req, int id, int x, int y, int w, int h, char const* label);
// Selects (on) or deselects the gadget; 1, or 0 for no gadget.
int AIChangeStatButton(HReq* req, int id, int on);
// 1 when the gadget is selected; 0 when not or no gadget.
int AIGetCheckBox(HReq* req, int id);
// The type number; -1 for no gadget.
int AIGetButtonType(HReq* req, int id);

// Gadgets of the kinds that carry their own shape: text fields, mini sliders,
// check boxes and separators. Their initialisers run when the gadget is made
// and again whenever the system gadgets are laid out.
#pragma once

struct HMenu;
struct HReq;

// A text field at (x, y) of the requester's image, w wide and 16 high, with
// an empty text and the label left of it; drawn and shown. The sixth argument
// is not used. Null when it cannot be made.
HMenu* AllocTextButton(HReq* req, int id, int x, int y, int w, int unused, const char* label);
// A mini slider at (x, y) of the requester's image with the label left of it;
// drawn and shown. Null when it cannot be made.
HMenu* AllocMiniSlider(HReq* req, int id, int x, int y, const char* label);

// Height 16.
void InitTextButton(HMenu* g);
// Kind 0x20080042, 19 x 16, the mini-slider icon.
void InitMiniSlider(HMenu* g);
// Kind 0x10100000 (the selection kept), 19 x 16, the check mark as the
// selected icon, the label left of the box.
void InitCheckBox(HMenu* g);
// Kind 0x28000, one row high; a label goes below the line near its left end.
void InitHSeparator(HMenu* g);
// Kind 0x48000, two columns wide.
void InitVSeparator(HMenu* g);
// The initialiser of the gadget's kind, if it has one; check boxes, mini
// sliders and text fields only while they are not hidden.
void InitButtonKind(HMenu* g);

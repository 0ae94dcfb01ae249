// Changing and querying a panel's gadgets through the call interface. Each
// call names the gadget by the requester and its id, and draws only that
// gadget (and its outside label). "No gadget" means the requester has none
// with the id.
#pragma once

#include "core/pixel.h"

class cWString;
struct HReq;
struct RGBABlock;

// Ends a text edit in progress (its field reports input 0), then removes the
// gadget; the removal's result, 0 for an invalid requester.
int AIRemoveButton(HReq* req, int id);
// Removes every user gadget; 1, 0 for an invalid requester.
int AIRemoveAllButtons(HReq* req);
// Draws the gadget in the active or the inactive (engraved label) look;
// answers active, -1 for no gadget.
int AIActivateButton(HReq* req, int id, int active);
// The type number; -1 for no gadget.
int AIGetButtonType(HReq* req, int id);
// The pointer shape over the gadget; the previous one, -1 for no gadget.
int AISetButtonCursor(HReq* req, int id, int shape);
// The help text and the keyboard action whose shortcut the help shows (null
// clears); 1, 0 for no gadget.
int AISetButtonInfoEx(HReq* req, int id, char const* info, char const* action);
int AISetButtonInfo(HReq* req, int id, char const* info);
int AISetButtonInfo(HReq* req, int id, cWString const& info);
// Label text and placement. style: horizontal 1 inside left, 2 inside right,
// 4 left of the gadget, 8 right of it, else centred; vertical 16 top inside,
// 32 bottom inside, 64 above, 128 below, else centred; 256 underlined (the
// formatting form only). The format must be the program's own: outside text
// goes in as an argument of "%s" or through the cWString form. 1, 0 for no
// gadget.
int AISetButtonName(HReq* req, int id, int style, char const* format, ...)
    __attribute__((format(printf, 4, 5)));
int AISetButtonName(HReq* req, int id, int style, cWString const& text);
// Replaces the label text only (null removes it); the same text draws
// nothing. 1, 0 for no gadget.
int AIChangeButtonName(HReq* req, int id, char const* text);
int AIChangeButtonName(HReq* req, int id, cWString const& text);
// Gives the gadget the block as its picture (mode bit 0: the selected
// picture; bit 1: copied opaque; bit 2: follows the display lookup table). The
// gadget owns the block; the picture it replaces is deleted. 1, 0 for no
// requester or gadget.
int AIChangeButtonImage(HReq* req, int id, RGBABlock* block, int mode);
// The selected or the normal picture; null for none.
RGBABlock* AIGetButtonImage(HReq* req, int id, int selected);
// The gadget's own background colour (mode bit 2: also the lookup table); 1,
// 0 for no gadget or when it already has that colour.
int AISetButtonColor(HReq* req, int id, Pixel colour, int mode);
// A new size: the old rectangle is cleared, the gadget drawn.
void AIResizeButton(HReq* req, int id, int w, int h);
// Draws the gadget again; 1, 0 for no gadget.
int AIRefreshButton(HReq* req, int id);
// The top-left in the requester's image (absolute not 0) or in the content
// area, and the size (corner differences); any pointer may be null. 1 when the
// gadget lies inside the requester, else 0; 0 for an invalid requester or no
// gadget.
int AIGetButtonPos(HReq* req, int id, int* x, int* y, int* w, int* h, int absolute);
// 1 when selected; 0 when not or no gadget.
int AIGetCheckBox(HReq* req, int id);
// Select or deselect; 1, 0 for no gadget.
int AIChangeCheckBox(HReq* req, int id, int on);
int AIChangeStatButton(HReq* req, int id, int on);
// New slider values; the slider's answer, 0 for no gadget.
int AIChangeSlider(HReq* req, int id, int totalX, int visX, int posX, int totalY, int visY, int posY);
// The current tab; the tabs' answer, 0 for no gadget.
int AIChangeTabs(HReq* req, int id, int index);
// Input modes; 1, 0 for no gadget. Repeat on: 200 repeats while held (off:
// 209 while held). Immediate off: the gadget reports only when released.
// Quiet on: no press feedback. Right button on: right presses act.
int AISetRepeatMode(HReq* req, int id, int on);
int AISetImmediateMode(HReq* req, int id, int on);
int AISetQuietMode(HReq* req, int id, int on);
int AISetRightButtonMode(HReq* req, int id, int on);

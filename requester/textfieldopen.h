// Opening a text field for editing: at most one field is open on the whole
// screen (HImage.activeMenu and activeReq).
#pragma once

struct HMenu;
struct HReq;

// Opens g with the caret at pixel x from its left edge (after the last
// character when x lies beyond the text); its text becomes the one Escape and
// undo restore. Another open field is closed first (input 0) and the panel
// gets 200 for g, which may close the requester or rebuild its gadgets: the
// field is found again by its unique id. g already open is re-opened in place.
void OpenTMenuPos(HMenu* g, HReq* req, int x);
// The caret at the end.
void OpenTMenu(HMenu* g, HReq* req);
// A left press on a text field: a closed field opens with the caret at the
// end and its whole text selected; in the open one the caret goes under the
// pointer and a drag selects, and a double click selects the whole text.
void OpenTMenuPosDrag(HMenu* g, HReq* req);
// Opens the field with the id for editing, the caret at the end and the text
// selected; 1, or 0 for an invalid requester, no gadget or no text field.
int AIActivateTextButton(HReq* req, int id);
// The nearest text field after (before) g in the requester's gadgets; null
// when there is none (no wrap).
HMenu* FindNextTextMenu(HReq* req, HMenu* g);
HMenu* FindPrevTextMenu(HReq* req, HMenu* g);

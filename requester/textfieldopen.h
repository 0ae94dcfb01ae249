// Opening a text field for editing: at most one field is open on the whole
// screen (HImage.activeMenu and activeReq).
//
// Until text editing exists, a field opens with its caret placed and no
// selection dragging or double click of its own.
#pragma once

struct HMenu;
struct HReq;

// Opens g with the caret at pixel x from its left edge (after the last
// character when x lies beyond the text). Another open field is closed first
// (input 0) and the panel gets 200 for g; g already open is re-opened in place.
void OpenTMenuPos(HMenu* g, HReq* req, int x);
// The caret at the end.
void OpenTMenu(HMenu* g, HReq* req);
// A left press on a text field: a closed field opens with the caret at the
// end; in the open one the caret goes under the pointer.
void OpenTMenuPosDrag(HMenu* g, HReq* req);
// The nearest text field after (before) g in the requester's gadgets; null
// when there is none (no wrap).
HMenu* FindNextTextMenu(HReq* req, HMenu* g);
HMenu* FindPrevTextMenu(HReq* req, HMenu* g);

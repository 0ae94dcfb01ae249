// Input that reaches an open text field: typed keys (caret movement,
// selection, clipboard, undo and the keys that end editing), the editing
// popup, and number stepping by the wheel.
#pragma once

class cWString;
struct HMenu;
struct HReq;
struct IntuiMessage;

// Applies typed keys to g's text. code 123 and 124 move the caret left and
// right (with shift they extend the selection); qualifiers 1 shift, 2
// control, 4 option, 8 command. Returns 0 go on editing, 1 Return, 2 Tab, -1
// Escape (the text as it was at opening restored); a key hook's non-zero
// answer gives 0. Without a requester nothing is drawn and no message sent.
int GereMenuKeyString(const cWString& keys, HMenu* g, HReq* req, int code, int qualifiers);
// A key message for the open field g of req: Return and Tab close it (input
// 4, or 5 and 8 for Tab and shift-Tab) and open the next (previous) text
// field of the requester; Escape closes it with input 11.
void GereTextMenu(HReq* req, HMenu* g, IntuiMessage* message);
// The editing popup of a text field: undo, cut, copy, paste, clear, select
// all. What the editor answered for the chosen operation, 0 for none.
int PopupBoiteText(HReq* req, HMenu* g);
// Steps the number in a text field (the text before the cursor when the cursor
// lies inside the text, else the whole text) by one unit of its last decimal,
// or ten units when big; down when down is 1. 1 when the text changed.
int CrementeMenuInt(HReq* req, HMenu* field, int big, int down);
int IncrementeMenuInt(HReq* req, HMenu* field, int big);
int DecrementeMenuInt(HReq* req, HMenu* field, int big);
// Runs the field's validator (the cursor follows characters it removed) and
// redraws the field. The validator's message may close the requester or
// rebuild its gadgets: returns the field found again by its unique id, null
// when it is gone (the field itself without a requester).
HMenu* CallValideString(HReq* req, HMenu* field);

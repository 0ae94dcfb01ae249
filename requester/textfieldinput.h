// Input that reaches an open text field from the dispatcher: keys, and number
// stepping by the wheel.
#pragma once

class cWString;
struct HMenu;
struct HReq;
struct IntuiMessage;

// A key message while the field is open. Text editing is not built yet: the
// key is taken by the field and changes nothing.
void GereTextMenu(HReq* req, HMenu* field, IntuiMessage* message);
// Applies typed keys to the field: 0 go on editing, 1 Return, 2 Tab, -1
// Escape; a key hook's non-zero answer gives 0. Until text editing exists no
// other key changes the text.
int GereMenuKeyString(const cWString& keys, HMenu* g, HReq* req, int code, int qualifiers);
// The editing popup of a text field; until popups exist nothing is chosen: 0.
int PopupBoiteText(HReq* req, HMenu* g);
// Steps the number in a text field (the text before the cursor when the cursor
// lies inside the text, else the whole text) by one unit of its last decimal,
// or ten units when big; down when down is 1. 1 when the text changed.
int CrementeMenuInt(HReq* req, HMenu* field, int big, int down);
int IncrementeMenuInt(HReq* req, HMenu* field, int big);
int DecrementeMenuInt(HReq* req, HMenu* field, int big);
// Runs the field's validator (the cursor follows characters it removed) and
// redraws the field.
void CallValideString(HReq* req, HMenu* field);

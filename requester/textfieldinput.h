// Input that reaches an open text field from the dispatcher: keys, and number
// stepping by the wheel.
#pragma once

struct HMenu;
struct HReq;
struct IntuiMessage;

// A key message while the field is open.
// Stand-in: text editing is not built yet: the key is taken by the field and changes nothing.
void GereTextMenu(HReq* req, HMenu* field, IntuiMessage* message);
// Steps the number in a text field (the text before the cursor when the cursor
// lies inside the text, else the whole text) by one unit of its last decimal,
// or ten units when big; down when down is 1. 1 when the text changed.
int CrementeMenuInt(HReq* req, HMenu* field, int big, int down);
int IncrementeMenuInt(HReq* req, HMenu* field, int big);
int DecrementeMenuInt(HReq* req, HMenu* field, int big);
// Runs the field's validator (the cursor follows characters it removed) and
// redraws the field.
void CallValideString(HReq* req, HMenu* field);

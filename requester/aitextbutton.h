// A panel's side of its text fields: reading, writing and locking the text.
#pragma once

class cWString;
struct HReq;

// A copy of the field's text; empty for no gadget or no text field.
cWString AIGetTextButton(HReq* req, int id);
// Replaces the text (no validation message), keeps the caret and scroll
// inside it and draws the field; 1, 0 for no gadget or no text field.
int AISetTextButton(HReq* req, int id, cWString const& text);
// Sets or clears the read-only flag, drawing the field when it changes; 1, 0
// for an invalid requester, no gadget or no text field.
int AILockTextButton(HReq* req, int id, int locked);

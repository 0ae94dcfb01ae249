// A panel's side of its text fields: reading, writing and locking the text,
// the validation message through which the panel sees and corrects every
// edit, and the caret and scroll correction after the text was replaced.
#pragma once

class cWString;
struct HMenu;
struct HReq;

// A copy of the field's text; empty for no gadget or no text field.
cWString AIGetTextButton(HReq* req, int id);
// The number at the start of the field's text (C notation); 0 when there is
// none or it is not finite.
double AITextButtonReal(HReq* req, int id);
// The whole number at the start of the field's text, cut to lowest..highest.
int AITextButtonInt(HReq* req, int id, int lowest, int highest);
// Replaces the text (no validation message), keeps the caret and scroll
// inside it and draws the field; 1, 0 for no gadget or no text field.
int AISetTextButton(HReq* req, int id, cWString const& text);
// The same with a text formatted printf-style (at most 8,191 bytes); 0 also
// for a null requester.
int AISetTextButtonEx(HReq* req, int id, char const* format, ...) __attribute__((format(printf, 3, 4)));
// Replaces the unit drawn after the text and draws the field; 1, or 0.
int AISetTextButtonUnit(HReq* req, int id, cWString const& unit);
// Sets or clears the read-only flag, drawing the field when it changes; 1, 0
// for an invalid requester, no gadget or no text field.
int AILockTextButton(HReq* req, int id, int locked);
// The validator of the call interface's text fields: sends message 106 with
// the text, the cursor and the text before the edit; the field takes the text
// and the cursor the panel left in the record (unless the panel set the
// field's text itself meanwhile). 42 when the panel asked for the anchor at
// the end, else 1.
int ValideString(HMenu* g, HReq* req);
// Keeps the cursor and the first visible character inside a replaced text and
// scrolls so that the text up to the cursor fits the field.
void ReplaceCurseurText(HMenu* g);

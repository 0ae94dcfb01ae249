// The keyboard dispatcher: a key message that no text field, keyboard hook or
// capturing requester took.
#pragma once

class cWString;

// code: the key code (bit 19 set for a release); text: what the key typed;
// qualifiers: 1 shift, 2 ctrl, 4 alt, 8 cmd; buttonHeld: a pointer button is down.
// Stand-in: the key map is not built yet: a release ends a pending inverted click, and other keys
// run nothing.
void GereKeyboard(int code, const cWString& text, int qualifiers, int buttonHeld);

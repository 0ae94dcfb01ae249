// The keyboard string: every character typed since some loop last took it,
// and the code and qualifiers of the last key message.
#pragma once

class cWString;

extern int keycode;      // bit 0x80000 marks a release
extern int keyqualifier;

// Returns the keyboard string and empties it.
cWString GetKeyboardString();
// Appends one character.
void SendKey(int c);
// Appends typed text.
void AppendKeyboardString(const cWString& text);

// Input filters that panels apply to a text field's text while it is being
// validated (message 106), and the fitting of a text into a width.
#pragma once

class cWString;

// Each removes in place every character that is not an ASCII digit or one of
// its extra characters; 1 when something was removed. Neither the place nor
// the number of the extra characters is checked.
int AITextFilterTC(cWString& text);              // colon: time codes
int AITextFilterInteger(cWString& text);         // minus sign
int AITextFilterIntegerPositif(cWString& text);  // nothing
int AITextFilterReelPositif(cWString& text);     // full stop
int AITextFilterReel(cWString& text);            // minus sign and full stop

// Shortens the 8-bit text in place until its width in the interface font is
// at most width, each step dropping the last character and turning the new
// last one into a full stop. 1 when it fits, 0 when fewer than two characters
// are left and it still does not fit (or for a null text).
int CutString(char* text, int width);

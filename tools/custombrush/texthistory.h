// The texts the user has written with the text tool, most recent first, kept
// for the whole run: read from the preferences at start-up and written back at
// shut-down (section "TextHisto", at most 64 texts).
#pragma once

class cWString;

// Reads the list from the preferences.
void TextHistoInit();
// Moves the text to the front (adding it when it is not there; texts compare
// with letter case).
void TextHistoSet(cWString const& text);
// The text at that index (0 the most recent), or null outside the list.
cWString* TextHistoEnum(int index);
// Writes the first 64 texts to the preferences and empties the list.
void TextHistoClose();

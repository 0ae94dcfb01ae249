// Readers of a script command's argument text, shared by every handler.
// Numbers are read in the C locale; integers saturate instead of wrapping.
#pragma once

#include <cstddef>

// Past the blanks (C-locale white space; bytes from 128 on are never blanks).
char* RexxSkipBlanks(char* p);
bool RexxIsBlank(char c);

// The word reader: a double-quoted text (to the next quote or the end, the
// quote passed over) or the run up to the next blank; then the blanks after
// it. At most size - 1 bytes are kept: a longer word is cut there and the
// rest of it is left for the next reader. Answers the position after.
char* RexxReadWord(char* p, char* out, std::size_t size);
// The last argument of the stored-string commands: a quoted text, or else the
// whole rest of the text, blanks included; at most size - 1 bytes.
char* RexxReadRest(char* p, char* out, std::size_t size);

// Whether the text starts with keyword over count characters, case ignored.
bool RexxKeyword(char const* p, char const* keyword, int count);

// The number list reader: count slots of args and argf from the text (missing
// or unreadable numbers read 0, and an unreadable one stops the reading).
char* RexxReadNumbers(char* p, int count);

// An integer in any form a script writes numbers ("1.23457e+06" too), truncated
// toward zero and held to the limits of int (TextInt).
int RexxAtoi(char const* p);
// A double truncated toward zero into an int, saturated (NaN reads 0).
int RexxTruncate(double v);

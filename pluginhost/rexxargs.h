// Readers of a script command's argument text, shared by every handler.
// Numbers are read in the C locale; integers saturate instead of wrapping.
#pragma once

#include <cstddef>
#include <initializer_list>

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

// The number list reader: count slots of args and argf from the text
// (core/textnumber.h; infinity as itself in argf, held to the int range in
// args). Missing numbers read 0; an unreadable one ("nan" among them) reads NaN
// in argf and 0 in args, for a command that needs a number to refuse, and stops
// the reading.
char* RexxReadNumbers(char* p, int count);
// Whether the first count numbers read (argf) are all finite.
bool RexxFiniteNumbers(int count);
// The word of number slot i as the text gave it to the last RexxReadNumbers
// ("" for a number missing), for a refusal to say; a word of more than
// kRexxNumberWordBytes bytes is cut there, "…" after it.
constexpr std::size_t kRexxNumberWordBytes = 40;
char const* RexxNumberWord(int i);

// Whether the words given as the sides of a page may go on to the page's own
// refusal, which says them as whole numbers: each missing (reads 0), or a
// number that is a side (1 ... nLimits::kPageSide, its whole part taken) or is
// exactly such a whole number. Else says once, of the first that is not, in
// its word as given, that it is no number, or beyond the largest side, or
// below one pixel, and answers false.
bool RexxPageSides(std::initializer_list<char const*> words);


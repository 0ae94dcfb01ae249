// One UTF-8 sequence at a time: the coder behind the program's UTF-8 text
// (core/mbstring.h) and its configuration files (core/configtext.h).
#pragma once

#include <cstddef>

// The length (2 to 4) of the well-formed UTF-8 sequence of more than one byte
// at s, of which n bytes may be read, and its code point; 0 when none starts
// there. Reading stops at the first byte that does not continue the sequence,
// so a 0-terminated text may be given with n = 4.
int DecodeUTF8Sequence(unsigned char const* s, std::size_t n, char32_t& code);

// Writes the UTF-8 form of one character (1 to 4 bytes) and returns its length.
// U+DC80..U+DCFF give back the single byte that the system text decoder made
// of an invalid byte; other surrogates and codes past U+10FFFF become U+FFFD.
int EncodeUTF8(wchar_t wc, unsigned char* out);

// The text of configuration files: UTF-8. A byte that does not begin a valid
// UTF-8 sequence (the Latin-1 text of an older file) reads as the one character
// of its value. The characters U+DC80..U+DCFF, which stand for the bytes of a
// file name that are no UTF-8, are kept as ED B2 80..ED B3 BF (their surrogate
// pattern, which valid UTF-8 never holds).
#pragma once

#include "core/wstring.h"

#include <cstddef>
#include <string>

// Appends the characters as UTF-8. Line feeds, carriage returns, 0 and what is
// no Unicode scalar value (other surrogates, codes past U+10FFFF) become
// blanks, so that nothing breaks its line.
void AppendConfigText(std::string& out, cWString const& text);

// Decodes n bytes into out (room for n characters); returns the characters made.
std::size_t DecodeConfigText(char const* bytes, std::size_t n, wchar_t* out);

// The text of configuration files: UTF-8. A byte that does not begin a valid
// UTF-8 sequence (the Latin-1 text of an older file) reads as the one character
// of its value. The characters U+DC80..U+DCFF, which stand for the bytes of a
// file name that are no UTF-8, are kept as ED B2 80..ED B3 BF (their surrogate
// pattern, which valid UTF-8 never holds).
//
// A character that would not read back as itself where it stands (a 0; a line
// feed or carriage return in a name or key; "[" or a blank at the start of a
// key, "=" anywhere in it; a blank at the start of a value) is written in the
// same way as the surrogate pattern of U+D800 plus its code, ED A0 80..ED A1 BF,
// which an older file's Latin-1 text hardly ever holds; only the patterns of
// those characters read back as them, every other byte reads as it always did.
// Line feeds and carriage returns in values stay blanks, so that a value read by
// hand never breaks its line.
#pragma once

#include "core/wstring.h"

#include <cstddef>
#include <string>

// "[name]" and its line feed, then "key=value" and its line feed: the
// characters as UTF-8. Line feeds and carriage returns of a value and what is no
// Unicode scalar value (other surrogates, codes past U+10FFFF) become blanks;
// the characters above are written in their pattern.
void AppendConfigHeader(std::string& out, cWString const& name);
void AppendConfigEntry(std::string& out, cWString const& key, cWString const& value);

// The bytes that may start a file before its text: the UTF-8 byte-order mark,
// which is skipped.
constexpr char kConfigByteOrderMark[] = "\xEF\xBB\xBF";

// Decodes n bytes into out (room for n characters); returns the characters made.
std::size_t DecodeConfigText(char const* bytes, std::size_t n, wchar_t* out);

// The text of configuration files: UTF-8. A byte that does not begin a valid
// UTF-8 sequence (the Latin-1 text of an older file) reads as the one character
// of its value.
//
// A character that would not read back as itself where it stands is written as
// "\u{X}", X its code in hexadecimal: a 0, a line feed or carriage return
// anywhere; "[" or a blank at the start of a key, "=" anywhere in it; a blank at
// the start of a value; a backslash that begins "u{" (so that text holding
// "\u{41}" reads back as that text). The characters U+DC80..U+DCFF, which stand
// for the bytes of a file name that are no UTF-8, are written so too. Every
// other character is written as its UTF-8, so a plain value is what the file
// shows. A reader takes "\u{X}" as the character X (a Unicode scalar value, or
// one of U+DC80..U+DCFF); other backslashes are themselves.
//
// Older files read as they did: there an escaped character was the surrogate
// pattern of U+D800 plus its code (ED A0 80..ED A1 BF) and a file name's byte
// that of U+DC80..U+DCFF (ED B2 80..ED B3 BF); those patterns still read as
// those characters.
#pragma once

#include "core/wstring.h"

#include <cstddef>
#include <string>

// "[name]" and its line feed, then "key=value" and its line feed: the
// characters as UTF-8, those above as "\u{X}". What is no Unicode scalar value
// (other surrogates, codes past U+10FFFF) becomes a blank.
void AppendConfigHeader(std::string& out, cWString const& name);
void AppendConfigEntry(std::string& out, cWString const& key, cWString const& value);

// The bytes that may start a file before its text: the UTF-8 byte-order mark,
// which is skipped.
constexpr char kConfigByteOrderMark[] = "\xEF\xBB\xBF";

// Decodes n bytes into out (room for n characters); returns the characters made.
std::size_t DecodeConfigText(char const* bytes, std::size_t n, wchar_t* out);

// A whole number as the text of a configuration value ("-12"), filled by FillText.
cWString ConfigNumber(long long value);

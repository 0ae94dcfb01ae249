// Reading a number from the text of a script command, a typed field or a tool's
// setting, in any form a script writes its numbers: "12", "-3", "2.5",
// "1.23457e+06", "inf". Decimal digits only ("0x10" reads 0, stopping at the
// "x"), in the C locale.
//
// One treatment of what is no ordinary number: a number beyond the range its
// receiver holds, infinity and one past the double range among them, is held
// to the nearer end of that range, so that a size too large stays too large;
// "nan" is no number.
#pragma once

#include <cfloat>

// The number at the start of text (after blanks), held to lowest .. highest,
// and where it ends in *end when end is given. Text that starts with no number
// reads 0 (held to the range too), ending at text. The range is by default that
// of finite doubles, so that every value read is finite; a caller that takes
// infinity itself (a command refusing it) gives the infinite range.
double TextReal(char const* text, char const** end = nullptr, double lowest = -DBL_MAX, double highest = DBL_MAX);

// The same number truncated toward zero and held to the int range.
int TextInt(char const* text, char const** end = nullptr);

// The same number truncated toward zero and held to the long long range, for
// counts and steps wider than an int.
long long TextLong(char const* text, char const** end = nullptr);

// The number at the start of text into value, as TextInt, TextLong or TextReal
// (with its range) reads it, and text moved past it; false, both untouched,
// when text starts with no number. The form of a reader that gives up on no
// number (a setting's default, a field that stops a line).
bool TextNumber(char const*& text, int& value);
bool TextNumber(char const*& text, long long& value);
bool TextNumber(char const*& text, double& value, double lowest = -DBL_MAX, double highest = DBL_MAX);

// Up to count numbers read as TextInt reads them, one after another, each
// after the separator when one is given (blanks alone part them otherwise);
// reading stops at the first that is not there, and values past it keep what
// they held. Answers how many were read.
int TextInts(char const* text, int* values, int count, char separator = 0);

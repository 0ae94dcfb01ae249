// Reading an integer from the text of a script command or a typed field, in
// any form a script writes its numbers: "12", "-3", "2.5", "1.23457e+06",
// "inf". A number with a fraction is truncated toward zero; one past the int
// range (infinity too) is held to it, so that a size too large stays too large.
#pragma once

// The number at the start of text (after blanks), and where it ends in *end
// when end is given. Text that starts with no number reads 0, ending at text.
int TextInt(char const* text, char const** end = nullptr);

// Filling a shipped text with what it tells: numbers and words put in the
// places the text marks, the text itself never used as a format.
#pragma once

#include <initializer_list>
#include <string>

// The text with its "%d" taken by the numbers and its "%s" by the words, each
// in order, and "%%" giving "%". Any other directive ("%n", "%x", "%5d" ...)
// stays as written, and so does a "%d" or "%s" left without an argument.
// Numbers the text has no place for are dropped; words it has no place for
// follow it, each on a line of its own (an empty one adds nothing), so that a
// translation that leaves out the place of a name still shows the name. A null
// text reads as "".
std::string FillText(char const* text, std::initializer_list<long long> numbers = {},
                     std::initializer_list<std::string> words = {});

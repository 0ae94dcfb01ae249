// Reading and writing the brushes' settings as text: numbers of script words
// and stored keys, pen connection and curve texts.
#pragma once

#include <string>

class cProfile;

namespace nParamText {

// The decimal number at the start of the text in the C locale; 0 for none or NaN.
double ToReal(char const* text);
// The integer at the start of the text, clamped to the int range; 0 for none.
int ToInt(char const* text);
// The name of a pen connection code.
std::string ConnectionName(int code);
// The curve as text; empty without one.
std::string ProfileText(cProfile const* profile);

} // namespace nParamText
